// The effects: short synthesised sounds, each shaped to its name, mastered so that its loudest
// moment at the registered volume stays below full scale.
#include <algorithm>

#include "Catalog.h"
#include "Song.h"
#include "Voices.h"

namespace sg {

namespace {

// Seconds to the nearest frame, with negative times clamped to 0; 0.008 s gives 256 frames.
size_t at(double s) { return size_t(std::max(0.0, s) * kRate + 0.5); }

// A tone gliding exponentially from f0 to f1, with attack and exponential decay.
void tone(Buffer& b, double t0, double dur, double f0, double f1, double attack, double decay, float vel, float pan = 0,
          double harm = 0) {
  // The phase is summed sample by sample instead of computed as f times t, so the wave stays
  // continuous while the frequency moves.
  double phase = 0;
  for (size_t i = 0, n = at(dur); i < n; ++i) {
    double t = double(i) / kRate, x = t / dur;
    // Equal times give equal pitch ratios: 330 to 520 Hz passes about 414 Hz halfway, not 425.
    // Both frequencies must be above zero.
    double f = f0 * std::pow(f1 / f0, x);
    phase += f / kRate;
    // Three factors multiply: a linear rise over attack, a decay to about 37% after each decay
    // seconds, and a straight fall over the last 10 ms so the tone ends without a click. A decay
    // of 100 is in effect a held level: after 6 s it has only dropped to 94%.
    double env = std::min(1.0, t / attack) * std::exp(-t / decay) * std::min(1.0, (dur - t) / 0.01);
    // Buffer::add ignores frames past the end, so a tone that outlasts its effect is cut there
    // rather than growing the buffer.
    b.add(at(t0) + i, float((sinc(phase) + harm * sinc(2 * phase)) * env) * vel, pan);
  }
}

// Filtered noise, its filter centre gliding from f0 to f1.
void noise(Buffer& b, Rng& rng, double t0, double dur, Biquad::Kind kind, double f0, double f1, double q, double attack,
           double decay, float vel, float pan = 0) {
  Biquad f;
  for (size_t i = 0, n = at(dur); i < n; ++i) {
    double t = double(i) / kRate;
    // Refreshes the coefficients every 32 samples, which is 1 ms, to spare a pow, sin and cos per
    // sample; the filter keeps its state across refreshes, so the sweep stays smooth.
    if (i % 32 == 0) f.set(kind, f0 * std::pow(f1 / f0, t / dur), q);
    double env = std::min(1.0, t / attack) * std::exp(-t / decay) * std::min(1.0, (dur - t) / 0.01);
    // Draws one random number per sample. Adding, lengthening or reordering a noise layer
    // therefore changes what every later random layer of the same effect receives.
    b.add(at(t0) + i, f.process(rng.noise()) * float(env) * vel, pan);
  }
}

// One footfall in three layers: a filtered thud, a low tone falling to 60 Hz, and a quieter scuff
// 30 ms later. The last layer ends 0.11 s after t, so steps spaced wider than that do not overlap.
// Wood raises the pitch of the first two layers.
void step(Buffer& b, Rng& rng, double t, float vel, float pan, bool wood) {
  noise(b, rng, t, 0.09, Biquad::BandPass, wood ? 900 : 600, wood ? 500 : 350, 1.2, 0.002, 0.03, vel, pan);
  tone(b, t, 0.1, wood ? 140 : 90, 60, 0.002, 0.03, vel * 0.8f, pan);
  noise(b, rng, t + 0.03, 0.08, Biquad::HighPass, 3000, 2500, 0.7, 0.01, 0.03, vel * 0.25f, pan);
}

// Starts the notes gap seconds apart and alternates their pan, the first slightly right, the next
// slightly left. Four notes with a gap of 0.09 start at 0, 0.09, 0.18 and 0.27 s.
void chime(Buffer& b, Rng& rng, double t, std::initializer_list<int> notes, double gap, Inst inst, float vel) {
  int k = 0;
  for (int m : notes) {
    renderNote(b, inst, t + gap * k, 0.6, midiHz(m), vel, float(k % 2 ? -0.2 : 0.2), rng);
    ++k;
  }
}

// One row per effect. The length fixes the buffer, so a layer placed beyond it is lost. make is a
// plain function pointer, so its lambda cannot capture anything and must take its randomness from
// the Rng it is given.
struct Fx {
  const char* name;
  double seconds;
  double peak;  // loudest sample after mastering
  void (*make)(Buffer&, Rng&);
};

// Row order matters: effectAssets numbers the seeds by position, so a row inserted in the middle
// changes the noise of all the rows after it. Adding at the end leaves the existing sounds as they
// are.
const Fx kEffects[] = {
    {"AttackSound", 0.7, 0.85,
     [](Buffer& b, Rng& r) {
       // The attack of 0.2 s makes the rush of air peak just before the blow at 0.22 s.
       noise(b, r, 0, 0.25, Biquad::BandPass, 500, 3500, 1.0, 0.2, 1.0, 0.6f);
       renderDrum(b, Drum::Kick, 0.22, 1.0f, 0, r);
       noise(b, r, 0.22, 0.4, Biquad::LowPass, 2500, 400, 0.7, 0.001, 0.08, 0.9f);
     }},
    {"NGSound", 0.5, 0.85,
     [](Buffer& b, Rng& r) {
       renderNote(b, Inst::Lead, 0, 0.14, midiHz(52), 0.9f, 0, r);
       renderNote(b, Inst::Lead, 0.17, 0.22, midiHz(47), 0.9f, 0, r);
     }},
    {"StartBattleSound", 1.8, 0.85,
     [](Buffer& b, Rng& r) {
       renderDrum(b, Drum::Timpani, 0, 1.0f, 0, r);
       // The four notes form a D minor chord, entering 50 ms after the timpani so that its stroke
       // is heard first.
       for (int m : {50, 57, 62, 65}) renderNote(b, Inst::Brass, 0.05, 1.1, midiHz(m), 0.8f, 0, r);
       renderDrum(b, Drum::Cymbal, 0.05, 0.6f, 0.2f, r);
     }},
    {"Suspicion1", 0.7, 0.85, [](Buffer& b, Rng&) { tone(b, 0, 0.6, 330, 520, 0.02, 0.5, 0.7f, 0, 0.3); }},
    {"Suspicion2", 0.9, 0.85,
     [](Buffer& b, Rng&) {
       // The second glide runs about a semitone above this one and enters 50 ms later, which makes
       // the pair rub against each other.
       tone(b, 0, 0.8, 260, 620, 0.02, 0.6, 0.6f, -0.2f, 0.4);
       tone(b, 0.05, 0.75, 277, 660, 0.02, 0.6, 0.4f, 0.2f, 0.2);
     }},
    {"Suspicion3", 1.3, 0.85,
     [](Buffer& b, Rng& r) {
       // Both glides start and end together with a ratio near 1.06, so their difference widens
       // from 12 Hz to 41 Hz as they rise. The brass and tom land at 0.85 s, just before the
       // glides end.
       tone(b, 0, 0.9, 200, 700, 0.02, 0.8, 0.55f, -0.2f, 0.5);
       tone(b, 0, 0.9, 212, 741, 0.02, 0.8, 0.45f, 0.2f, 0.3);
       for (int m : {62, 63, 68}) renderNote(b, Inst::Brass, 0.85, 0.3, midiHz(m), 0.8f, 0, r);
       renderDrum(b, Drum::LowTom, 0.85, 0.8f, 0, r);
     }},
    {"OwlSound", 2.2, 0.85,
     [](Buffer& b, Rng& r) {
       // One call, a pause, then two calls close together; the third starts at 0.8 s while the
       // second, lasting until 0.87 s, is fading.
       for (double t : {0.0, 0.55, 0.8}) {
         tone(b, t, 0.32, 420, 370, 0.06, 0.25, 0.7f, -0.3f, 0.15);
         noise(b, r, t, 0.3, Biquad::BandPass, 400, 380, 6, 0.06, 0.2, 0.15f, -0.3f);
       }
     }},
    {"RainSound", 6.0, 0.8,
     [](Buffer& b, Rng& r) {
       // Each side gets its own run of random numbers. The same noise on both sides would collapse
       // to the centre instead of sounding wide.
       for (float pan : {-0.6f, 0.6f}) noise(b, r, 0, 6.0, Biquad::BandPass, 2500, 2200, 0.5, 0.6, 100, 0.35f, pan);
       // Drops start no later than 5.7 s and last 0.03 s, so none is cut off by the end of the 6 s
       // buffer.
       for (int k = 0; k < 140; ++k)
         tone(b, r.range(0, 5.7), 0.03, r.range(2000, 4500), 1500, 0.001, 0.008, float(r.range(0.05, 0.2)),
              float(r.range(-0.8, 0.8)));
     }},
    {"StartResearchSound", 1.4, 0.85,
     [](Buffer& b, Rng& r) {
       chime(b, r, 0, {67, 71, 74, 79}, 0.09, Inst::Bell, 0.8f);
     }},
    {"Attack2Sound", 0.9, 0.85,
     [](Buffer& b, Rng& r) {
       noise(b, r, 0, 0.2, Biquad::BandPass, 300, 2500, 1.0, 0.15, 1.0, 0.6f);
       // Tom and kick fall together at 0.18 s, just before the rush of air ends at 0.2 s.
       renderDrum(b, Drum::LowTom, 0.18, 1.0f, 0, r);
       renderDrum(b, Drum::Kick, 0.18, 1.0f, 0, r);
       noise(b, r, 0.18, 0.6, Biquad::LowPass, 1800, 200, 0.7, 0.001, 0.15, 0.9f);
     }},
    {"ImportantSound", 1.2, 0.85,
     [](Buffer& b, Rng& r) {
       chime(b, r, 0, {76, 83}, 0.16, Inst::Bell, 0.8f);
     }},
    {"HeriSound", 8.0, 0.8,
     [](Buffer& b, Rng& r) {
       // Rotor blades: noise chopped at the blade rate, with the engine's low hum.
       Biquad lp;
       // The cutoff never moves, so one call before the loop is enough. The loop is written out
       // because noise() has no way to chop its level.
       lp.set(Biquad::LowPass, 500, 0.8);
       for (size_t i = 0, n = at(8.0); i < n; ++i) {
         // The sine is shifted to 0..1 and raised to the sixth power, which narrows it to short
         // pulses, 11 a second: at the sine's midpoint the value is already down to 0.016.
         double t = double(i) / kRate, chop = std::pow(0.5 + 0.5 * sinc(11.0 * t), 6);
         double v = lp.process(r.noise()) * (0.3 + 1.5 * chop) + 0.25 * sinc(78 * t) * (0.6 + 0.4 * chop);
         // Fades over the last 50 ms. The pan moves from the centre to 0.4 right near 3.9 s and is
         // about central again at 8 s.
         b.add(i, float(v * 0.5 * std::min(1.0, (8.0 - t) / 0.05)), float(std::sin(t * 0.4) * 0.4));
       }
     }},
    {"PinSound", 0.7, 0.85, [](Buffer& b, Rng& r) { renderNote(b, Inst::Bell, 0, 0.3, midiHz(88), 1.0f, 0, r); }},
    {"Shock1Sound", 1.4, 0.85,
     [](Buffer& b, Rng& r) {
       // C, F sharp, C sharp and G: two tritones stacked, which gives the chord its harshness. The
       // brass repeats the lowest three an octave higher.
       for (int m : {48, 54, 61, 67}) renderNote(b, Inst::Strings, 0, 0.9, midiHz(m), 1.0f, 0, r);
       for (int m : {60, 66, 73}) renderNote(b, Inst::Brass, 0, 0.5, midiHz(m), 0.9f, 0, r);
       renderDrum(b, Drum::Timpani, 0, 0.9f, 0, r);
     }},
    {"Shock2Sound", 1.8, 0.85,
     [](Buffer& b, Rng& r) {
       renderDrum(b, Drum::Swell, 0, 0.8f, 0, r);
       renderDrum(b, Drum::Kick, 0.8, 1.0f, 0, r);
       // The strings wait for the kick at 0.8 s and play the lower three string notes of
       // Shock1Sound an octave down.
       for (int m : {36, 42, 49}) renderNote(b, Inst::Strings, 0.8, 0.8, midiHz(m), 1.0f, 0, r);
     }},
    {"HeartSound", 1.6, 0.85,
     [](Buffer& b, Rng& r) {
       // Beats at 0 and 0.8 s in a 1.6 s buffer keep an even pulse, 75 a minute, when the sound is
       // repeated end to end.
       renderDrum(b, Drum::Heart, 0, 1.0f, 0, r);
       renderDrum(b, Drum::Heart, 0.8, 0.9f, 0, r);
     }},
    {"StartDaySound", 1.6, 0.85,
     [](Buffer& b, Rng& r) {
       chime(b, r, 0, {72, 76, 79, 84}, 0.12, Inst::MusicBox, 0.8f);
     }},
    {"PiSound", 0.15, 0.8, [](Buffer& b, Rng&) { tone(b, 0, 0.14, 1760, 1760, 0.003, 0.08, 0.6f); }},
    {"ChoiceSound", 0.3, 0.8,
     [](Buffer& b, Rng& r) {
       renderNote(b, Inst::Marimba, 0, 0.1, midiHz(79), 0.8f, 0, r);
       renderNote(b, Inst::Marimba, 0.07, 0.1, midiHz(86), 0.7f, 0, r);
     }},
    {"SosoguSound", 2.2, 0.85,
     [](Buffer& b, Rng& r) {
       // Pouring: bubbly noise whose resonance rises as the glass fills.
       noise(b, r, 0, 2.1, Biquad::BandPass, 500, 1600, 5, 0.1, 100, 0.8f);
       // A bubble about every 50 ms, each starting higher than the last, from 600 Hz up to 1575
       // Hz. The last is over by 2.02 s, inside the noise that runs to 2.1 s.
       for (int k = 0; k < 40; ++k)
         tone(b, 0.05 * k + r.range(0, 0.03), 0.04, 600 + 25 * k, 900 + 30 * k, 0.002, 0.01, 0.25f);
     }},
    {"StepsSound", 4.0, 0.85,
     [](Buffer& b, Rng& r) {
       // Footsteps coming closer; plays begin a second in, where they are near.
       for (int k = 0; k < 8; ++k) {
         double t = 0.1 + k * 0.48;
         // Loudness goes 0.3, 0.65, then stays at 1 from the third step, which falls at 1.06 s.
         float vel = float(std::min(1.0, 0.3 + 0.35 * k)), pan = k % 2 ? 0.15f : -0.15f;
         step(b, r, t, vel, pan, false);
       }
     }},
    {"ClockSound", 1.0, 0.8,
     [](Buffer& b, Rng& r) {
       // Half a second apart in a one-second buffer, so repeats tick evenly.
       renderDrum(b, Drum::Tick, 0, 1.0f, -0.1f, r);
       renderDrum(b, Drum::Tock, 0.5, 0.8f, 0.1f, r);
     }},
    {"DiscoverySound", 1.5, 0.85,
     [](Buffer& b, Rng& r) {
       // Steps of 5 modulo 12 give 0, 5, 10, 3, 8 and so on: ten different notes scattered within
       // one octave.
       for (int k = 0; k < 10; ++k)
         renderNote(b, Inst::Bell, 0.03 * k, 0.2, midiHz(84 + (k * 5) % 12), 0.25f, float(k % 2 ? 0.4 : -0.4), r);
       for (int m : {67, 71, 74, 78}) renderNote(b, Inst::Strings, 0.15, 0.8, midiHz(m), 0.8f, 0, r);
     }},
    {"NeedItemSound", 0.7, 0.85,
     [](Buffer& b, Rng& r) {
       renderNote(b, Inst::Marimba, 0, 0.15, midiHz(69), 0.9f, 0, r);
       renderNote(b, Inst::Marimba, 0.16, 0.3, midiHz(64), 0.9f, 0, r);
     }},
    {"FallSound", 1.3, 0.85,
     [](Buffer& b, Rng& r) {
       // The attack fills most of the 0.8 s, so the rush grows while its pitch drops, and the tom
       // strikes exactly where it stops.
       noise(b, r, 0, 0.8, Biquad::BandPass, 3000, 300, 1.5, 0.5, 100, 0.6f);
       tone(b, 0, 0.8, 900, 150, 0.3, 100, 0.25f);
       renderDrum(b, Drum::LowTom, 0.8, 1.0f, 0, r);
       noise(b, r, 0.8, 0.4, Biquad::LowPass, 1200, 300, 0.7, 0.001, 0.1, 0.7f);
     }},
    {"WalkSound", 2.2, 0.85,
     [](Buffer& b, Rng& r) {
       for (int k = 0; k < 4; ++k) {
         step(b, r, 0.05 + k * 0.5, 0.9f, k % 2 ? 0.15f : -0.15f, true);
         // Starts 50 ms after the third step, which falls at 1.05 s; moving the steps means moving
         // this too.
         if (k == 2) tone(b, 1.1, 0.35, 320, 260, 0.05, 0.2, 0.12f, 0, 0.6);  // a floorboard creaks
       }
     }},
    {"FinishResearchSound", 1.8, 0.85,
     [](Buffer& b, Rng& r) {
       chime(b, r, 0, {72, 67, 76}, 0.14, Inst::Bell, 0.7f);
       // Enters at 0.42 s, three gaps of 0.14 s, where a fourth bell note would have come.
       for (int m : {60, 64, 67, 72}) renderNote(b, Inst::Strings, 0.42, 1.0, midiHz(m), 0.6f, 0, r);
     }},
    {"FRPopSound", 0.3, 0.85, [](Buffer& b, Rng&) { tone(b, 0, 0.18, 500, 1300, 0.002, 0.06, 0.8f); }},
    {"SucceedSound", 1.4, 0.85,
     [](Buffer& b, Rng& r) {
       chime(b, r, 0, {72, 76, 79}, 0.1, Inst::Marimba, 0.8f);
       for (int m : {72, 76, 79, 84}) renderNote(b, Inst::Bell, 0.3, 0.6, midiHz(m), 0.5f, 0, r);
     }},
    {"DrinkSound", 1.3, 0.85,
     [](Buffer& b, Rng& r) {
       for (int k = 0; k < 3; ++k) {
         double t = 0.1 + k * 0.38;
         tone(b, t, 0.12, 260, 140, 0.005, 0.04, 0.8f);
         noise(b, r, t, 0.12, Biquad::BandPass, 700, 400, 3, 0.005, 0.04, 0.3f);
       }
     }},
    {"KeySound", 0.9, 0.85,
     [](Buffer& b, Rng& r) {
       // The random delay is at most half the 0.04 s spacing, so the jingles keep their order. The
       // last ends by 0.38 s, leaving a short silence before the lock clicks at 0.45 s.
       for (int k = 0; k < 5; ++k)
         tone(b, 0.04 * k + r.range(0, 0.02), 0.2, r.range(3000, 5200), 3000, 0.001, 0.05, 0.25f,
              float(r.range(-0.3, 0.3)));
       noise(b, r, 0.45, 0.08, Biquad::BandPass, 2500, 2000, 3, 0.001, 0.015, 0.9f);
       tone(b, 0.45, 0.08, 900, 700, 0.001, 0.015, 0.5f);
     }},
    {"KnockSound", 1.1, 0.85,
     [](Buffer& b, Rng& r) {
       for (double t : {0.0, 0.22, 0.44}) {
         tone(b, t, 0.15, 180, 140, 0.001, 0.035, 1.0f, 0, 0.4);
         noise(b, r, t, 0.06, Biquad::BandPass, 1200, 900, 2, 0.001, 0.012, 0.6f);
       }
     }},
    {"PhoneSound", 2.6, 0.8,
     [](Buffer& b, Rng&) {
       // Each burst is 20 pulses of 0.04 s, or 0.8 s, swapping between 1000 and 1250 Hz. The
       // second starts at 1.2 s, so 0.4 s of silence parts them.
       for (int burst = 0; burst < 2; ++burst)
         for (int k = 0; k < 20; ++k)
           tone(b, burst * 1.2 + k * 0.04, 0.04, k % 2 ? 1250 : 1000, k % 2 ? 1250 : 1000, 0.002, 100, 0.35f, 0, 0.2);
     }},
    {"CarDoorSound", 0.9, 0.85,
     [](Buffer& b, Rng& r) {
       tone(b, 0, 0.4, 95, 55, 0.002, 0.1, 1.0f);
       noise(b, r, 0, 0.35, Biquad::LowPass, 1800, 400, 0.7, 0.001, 0.06, 0.7f);
       noise(b, r, 0.02, 0.05, Biquad::BandPass, 3000, 2500, 3, 0.001, 0.01, 0.4f);
     }},
    {"GotoSound", 0.8, 0.85,
     [](Buffer& b, Rng& r) {
       // The left sweep starts 50 ms before the weaker right one, which gives the movement a
       // direction.
       noise(b, r, 0, 0.7, Biquad::BandPass, 400, 4000, 1.2, 0.35, 0.25, 0.9f, -0.5f);
       noise(b, r, 0.05, 0.65, Biquad::BandPass, 450, 4200, 1.2, 0.3, 0.25, 0.6f, 0.5f);
     }},
    {"GataSound", 0.7, 0.85,
     [](Buffer& b, Rng& r) {
       for (int k = 0; k < 6; ++k) {
         double t = 0.03 * k + r.range(0, 0.03);
         // Each knock is weaker than the one before, from 1.0 down to 0.4 at the sixth.
         tone(b, t, 0.1, r.range(150, 260), 100, 0.001, 0.03, float(1.0 - 0.12 * k));
         noise(b, r, t, 0.06, Biquad::BandPass, r.range(800, 1600), 700, 2, 0.001, 0.015, 0.5f);
       }
     }},
    {"SpeakSound", 0.09, 0.8,
     [](Buffer& b, Rng& r) {
       // One key of a soft typewriter; the registry repeats it while text types.
       noise(b, r, 0, 0.05, Biquad::BandPass, 2600, 2200, 2.5, 0.001, 0.008, 0.8f);
       tone(b, 0, 0.06, 1200, 900, 0.001, 0.01, 0.3f);
     }},
    {"PageSound", 0.45, 0.85,
     [](Buffer& b, Rng& r) {
       noise(b, r, 0, 0.35, Biquad::BandPass, 1800, 4500, 0.8, 0.12, 0.12, 0.9f, -0.2f);
       noise(b, r, 0.28, 0.12, Biquad::HighPass, 2500, 2000, 0.7, 0.002, 0.03, 0.5f, 0.2f);
     }},
    {"SuspicionDownSound", 0.9, 0.85,
     [](Buffer& b, Rng&) {
       tone(b, 0, 0.8, 700, 300, 0.01, 0.5, 0.6f, -0.15f, 0.2);
       tone(b, 0.08, 0.7, 880, 380, 0.01, 0.4, 0.3f, 0.15f);
     }},
    {"ClickSound", 0.08, 0.75,
     [](Buffer& b, Rng& r) {
       tone(b, 0, 0.05, 2400, 1500, 0.0005, 0.01, 0.7f);
       noise(b, r, 0, 0.03, Biquad::HighPass, 4000, 4000, 0.7, 0.0005, 0.004, 0.4f);
     }},
    {"RunSound", 6.5, 0.6,
     [](Buffer& b, Rng& r) {
       // The last of the 22 steps falls at 6.14 s with loudness 0.685, so the runner seems to move
       // away.
       for (int k = 0; k < 22; ++k) step(b, r, 0.05 + k * 0.29, 1.0f - 0.015f * k, k % 2 ? 0.2f : -0.2f, false);
     }},
    {"RunSound2", 3.2, 0.85,
     [](Buffer& b, Rng& r) {
       for (int k = 0; k < 12; ++k) step(b, r, 0.05 + k * 0.25, 1.0f - 0.05f * k, k % 2 ? 0.3f : -0.1f, true);
     }},
    {"PushSound", 1.1, 0.85,
     [](Buffer& b, Rng& r) {
       renderDrum(b, Drum::Kick, 0, 1.0f, 0, r);
       renderDrum(b, Drum::Timpani, 0, 0.7f, 0, r);
       noise(b, r, 0, 0.3, Biquad::LowPass, 900, 200, 0.7, 0.001, 0.08, 0.5f);
     }},
    {"ShowerSound", 5.0, 0.8,
     [](Buffer& b, Rng& r) {
       for (float pan : {-0.4f, 0.4f}) noise(b, r, 0, 5.0, Biquad::HighPass, 1800, 1700, 0.6, 0.3, 100, 0.4f, pan);
       noise(b, r, 0, 5.0, Biquad::BandPass, 5000, 4800, 0.8, 0.3, 100, 0.3f);
     }},
    {"SitSound", 0.7, 0.85,
     [](Buffer& b, Rng& r) {
       noise(b, r, 0, 0.25, Biquad::LowPass, 800, 250, 0.7, 0.01, 0.08, 0.8f);
       tone(b, 0, 0.2, 110, 70, 0.005, 0.06, 0.6f);
       tone(b, 0.15, 0.3, 420, 360, 0.05, 0.12, 0.12f, 0, 0.5);  // the chair answers
     }},
    {"ShuSound", 0.45, 0.85,
     [](Buffer& b, Rng& r) { noise(b, r, 0, 0.4, Biquad::BandPass, 1500, 5500, 1.0, 0.08, 0.12, 0.9f); }},
    {"BafuSound", 0.7, 0.6,
     [](Buffer& b, Rng& r) {
       noise(b, r, 0, 0.5, Biquad::LowPass, 1200, 300, 0.7, 0.02, 0.12, 0.9f);
       tone(b, 0, 0.3, 90, 60, 0.01, 0.08, 0.5f);
     }},
    {"ChakaSound", 0.45, 0.6,
     [](Buffer& b, Rng& r) {
       for (double t : {0.0, 0.12}) {
         noise(b, r, t, 0.05, Biquad::BandPass, 3200, 2800, 4, 0.0005, 0.008, 0.9f);
         tone(b, t, 0.05, 1500, 1300, 0.0005, 0.008, 0.4f);
       }
     }},
    {"GonSound", 0.7, 0.46,
     [](Buffer& b, Rng& r) {
       tone(b, 0, 0.6, 220, 180, 0.001, 0.12, 1.0f, 0, 0.3);
       // 527 Hz is no whole multiple of 220 Hz and fades twice as fast, so the blow starts hard
       // and hollow and leaves only the low tone.
       tone(b, 0, 0.6, 527, 470, 0.001, 0.06, 0.3f);
       noise(b, r, 0, 0.05, Biquad::BandPass, 1500, 1200, 2, 0.0005, 0.01, 0.5f);
     }},
    {"PutPhoneSound", 0.45, 0.46,
     [](Buffer& b, Rng& r) {
       tone(b, 0, 0.12, 700, 550, 0.0005, 0.02, 0.7f, 0, 0.4);
       noise(b, r, 0, 0.06, Biquad::BandPass, 2500, 2200, 2, 0.0005, 0.01, 0.6f);
       tone(b, 0.06, 0.1, 400, 380, 0.0005, 0.02, 0.3f);
     }},
    {"DoorSound", 1.3, 0.36,
     [](Buffer& b, Rng& r) {
       // A hinge creaks, then the latch falls.
       tone(b, 0, 0.7, 380, 520, 0.1, 100, 0.12f, 0, 0.8);
       // The high q keeps this noise to a narrow band, so it rasps along with the creaking tone
       // instead of hissing. Both end at 0.7 s, 50 ms before the latch.
       noise(b, r, 0, 0.7, Biquad::BandPass, 900, 1300, 8, 0.1, 100, 0.15f);
       tone(b, 0.75, 0.4, 100, 60, 0.001, 0.08, 1.0f);
       noise(b, r, 0.75, 0.3, Biquad::LowPass, 2000, 500, 0.7, 0.001, 0.04, 0.7f);
       noise(b, r, 0.77, 0.05, Biquad::BandPass, 3500, 3000, 4, 0.0005, 0.008, 0.4f);
     }},
};

}  // namespace

std::vector<AssetDef> effectAssets() {
  std::vector<AssetDef> out;
  uint64_t seed = 1000;
  for (const Fx& fx : kEffects) {
    // Nothing is rendered here. The lambda keeps its own copy of the row and its own seed, 1000
    // for the first row and 1001 for the second, and builds a new Rng on every call, so calling
    // render again repeats the same sound.
    out.push_back({fx.name, false, [fx, s = seed++] {
                     Buffer b(at(fx.seconds));
                     Rng r(s);
                     fx.make(b, r);
                     // Mastering comes before the taper: the taper only lowers samples, so it
                     // cannot raise the peak, and nothing afterwards can lift the final frame off
                     // zero.
                     master(b, fx.peak, 0.25);
                     // Ends taper to silence, so repeats and stops never click.
                     size_t n = b.frames(), fade = std::min(n / 4, at(0.008));
                     for (size_t i = 0; i < fade; ++i) {
                       // Counts inwards from the end: the last frame is multiplied by 0, the
                       // innermost of 256 by 255/256.
                       float g = float(i) / float(fade);
                       b.l[n - 1 - i] *= g, b.r[n - 1 - i] *= g;
                     }
                     return b;
                   }});
  }
  return out;
}

}  // namespace sg
