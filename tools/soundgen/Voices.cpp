/*
 * Synthesises single notes and drum hits sample by sample and adds them to a caller's buffer at a
 * time given in seconds. Each case builds its sound from oscillators, filters or noise, shapes it
 * with an envelope and passes it on with velocity and pan. Pitched instruments share the gate()
 * envelope, while drums carry their own decays and fixed lengths. Random phases and noise come
 * from the caller's generator, so the order of calls affects the exact samples.
 */
#include "Voices.h"

#include <algorithm>

namespace sg {

// Each 12 steps double the frequency: 69 gives 440 Hz and 81 gives 880.
double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

namespace {

// Smooth attack and release around a held note: 0 … 1.
inline double gate(double t, double dur, double attack, double release) {
  // The attack keeps running after dur, so a short note is released from wherever it has got to:
  // with a 0.5 s attack and 0.1 s hold, the level at release is about 0.10. The squared release is
  // down to a quarter at its midpoint. release must be above zero.
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  a = a * a * (3 - 2 * a);
  if (t <= dur) return a;
  double r = (t - dur) / release;
  return r >= 1 ? 0 : a * (1 - r) * (1 - r);
}

// Serves for both positions and lengths; negative times become frame 0.
size_t at(double seconds) { return size_t(std::max(0.0, seconds) * kRate + 0.5); }

}  // namespace

// dur is the held time, and most voices sound beyond it. Velocity scales every voice and also
// brightens the electric piano, strings, choir, piano and brass.
void renderNote(Buffer& out, Inst inst, double start, double dur, double freq, float vel, float pan, Rng& rng) {
  size_t s0 = at(start);
  auto put = [&](size_t i, double v) { out.add(s0 + i, float(v) * vel, pan); };
  const double dt = 1.0 / kRate;
  switch (inst) {
    case Inst::EPiano: {
      double len = std::min(dur + 0.6, 3.0);
      for (size_t i = 0, n = at(len); i < n; ++i) {
        double t = i * dt;
        // The modulation fades from a velocity-dependent start to 0.12, so hard notes begin
        // brighter and all of them mellow. Dividing by 2 pi below turns radians into cycles, the
        // unit of freq * t.
        double index = 1.6 * vel * std::exp(-t / 0.4) + 0.12;
        double v = sinc(freq * t + index * sinc(freq * t) / (2 * kPi)) * std::exp(-t / 1.4);
        v += 0.08 * sinc(freq * 7.0 * t) * std::exp(-t / 0.04);
        put(i, 0.5 * v * gate(t, dur, 0.004, 0.25));
      }
      break;
    }
    case Inst::Bell: {
      double len = std::min(dur + 2.5, 4.5);
      for (size_t i = 0, n = at(len); i < n; ++i) {
        double t = i * dt;
        double index = 2.2 * std::exp(-t / 0.7);
        // A modulator at 3.5 times the pitch gives inharmonic, metallic partials. The gate gets
        // len instead of dur, so the bell rings on after the note is let go.
        double v = sinc(freq * t + index * sinc(3.5 * freq * t) / (2 * kPi)) * std::exp(-t / 1.6);
        put(i, 0.35 * v * gate(t, len, 0.002, 0.3));
      }
      break;
    }
    case Inst::MusicBox: {
      double len = std::min(dur + 1.5, 3.0);
      for (size_t i = 0, n = at(len); i < n; ++i) {
        double t = i * dt;
        // The off-harmonic upper partials die much sooner than the fundamental, leaving a bright
        // strike and then a nearly pure tone.
        double v = sinc(freq * t) * std::exp(-t / 1.0) + 0.25 * sinc(3.93 * freq * t) * std::exp(-t / 0.22) +
                   0.1 * sinc(8.1 * freq * t) * std::exp(-t / 0.07);
        put(i, 0.4 * v * gate(t, len, 0.0015, 0.3));
      }
      break;
    }
    case Inst::Strings:
    case Inst::Choir: {
      bool choir = inst == Inst::Choir;
      double rel = choir ? 0.9 : 0.7;
      Saw a, b, c;
      // Random phases keep the three saws, and the notes of a chord, from starting in step.
      a.setPhase(rng.uniform()), b.setPhase(rng.uniform()), c.setPhase(rng.uniform());
      Biquad lp, f1, f2;
      // The cutoff follows pitch up to a ceiling and opens with velocity: strings at 200 Hz get
      // 1200 Hz at full velocity and 960 at half.
      lp.set(Biquad::LowPass, std::min(choir ? 2400.0 : 4200.0, freq * (choir ? 4 : 6)) * (0.6 + 0.4 * vel), 0.7);
      f1.set(Biquad::BandPass, 750, 3);
      f2.set(Biquad::BandPass, 1150, 4);
      double vibRate = rng.range(4.6, 5.4);
      for (size_t i = 0, n = at(dur + rel); i < n; ++i) {
        double t = i * dt;
        double vib = 1 + 0.0025 * std::min(1.0, t / 0.6) * sinc(vibRate * t);
        double f = freq * vib;
        // Detuning by 0.4 percent either way, about 7 cents, makes the saws beat slowly like an
        // ensemble.
        double v = (a.next(f * 0.996) + b.next(f) + c.next(f * 1.004)) / 3;
        v = lp.process(float(v));
        // These two bands stay put whatever the pitch, as vocal formants do, and give the choir
        // its vowel.
        if (choir) v = 1.6 * f1.process(float(v)) + 1.1 * f2.process(float(v)) + 0.3 * v;
        put(i, 0.32 * v * gate(t, dur, choir ? 0.5 : 0.35, rel));
      }
      break;
    }
    case Inst::Pluck: {
      // Karplus-Strong string: a noise-filled delay line one period long sets the pitch, rounded
      // to whole samples. The minimum of 2 keeps two separate neighbours to average.
      size_t period = std::max<size_t>(2, size_t(kRate / freq + 0.5));
      std::vector<float> line(period);
      float prev = 0;
      for (auto& x : line) prev = x = 0.5f * prev + 0.5f * rng.noise();  // a softer, warmer excitation
      double len = std::min(dur + 0.8, 3.0);
      size_t k = 0;
      for (size_t i = 0, n = at(len); i < n; ++i) {
        double t = i * dt;
        size_t j = (k + 1) % period;
        float y = line[k];
        // Averaging neighbours wears away high frequencies first, and the factors sum to 0.997, so
        // the string also loses level on each pass.
        line[k] = 0.4985f * (line[k] + line[j]);
        k = j;
        put(i, 0.6 * y * gate(t, dur + 0.3, 0.001, 0.5));
      }
      break;
    }
    case Inst::Bass: {
      Saw saw;
      Biquad lp;
      lp.set(Biquad::LowPass, freq * 3.5, 0.8);
      for (size_t i = 0, n = at(dur + 0.12); i < n; ++i) {
        double t = i * dt;
        double v = sinc(freq * t) + 0.3 * sinc(2 * freq * t) + 0.35 * lp.process(saw.next(freq));
        put(i, 0.55 * v * std::exp(-t / 2.0) * gate(t, dur, 0.006, 0.1));
      }
      break;
    }
    case Inst::Flute: {
      Biquad bp;
      bp.set(Biquad::BandPass, freq * 2, 2);
      // Phase is accumulated because vibrato changes the frequency; multiplying the varying
      // frequency by t would make the pitch swings grow with time.
      double phase = 0;
      for (size_t i = 0, n = at(dur + 0.2); i < n; ++i) {
        double t = i * dt;
        double vib = 1 + 0.005 * std::clamp((t - 0.25) / 0.4, 0.0, 1.0) * sinc(5.2 * t);
        phase += freq * vib * dt;
        double v = sinc(phase) + 0.18 * sinc(2 * phase) + 0.06 * sinc(3 * phase) + 0.25 * bp.process(rng.noise());
        put(i, 0.38 * v * gate(t, dur, 0.07, 0.18));
      }
      break;
    }
    case Inst::Piano: {
      double len = std::min(dur + 0.3, 4.0);
      // Low notes ring longer: two octaves below 261.6 Hz the factor would be 2 and is capped at
      // 1.8, while two octaves above it is 0.5.
      double pitchScale = std::clamp(std::pow(261.6 / freq, 0.5), 0.5, 1.8);
      double amp[7], tau[7], fr[7];
      for (int p = 0; p < 7; ++p) {
        int h = p + 1;
        // Partials are stretched as on a stiff string; the seventh is about 1 percent sharp. Those
        // above 45 percent of the sample rate are silenced below to avoid aliasing.
        fr[p] = h * freq * std::sqrt(1 + 0.0004 * h * h);
        amp[p] = std::pow(h, -1.25) * (p == 0 ? 1 : 0.6 + 0.5 * vel) * (fr[p] < kRate * 0.45 ? 1 : 0);
        tau[p] = 2.2 * pitchScale / std::pow(h, 0.9);
      }
      double decay[7], env[7];
      for (int p = 0; p < 7; ++p) decay[p] = std::exp(-dt / tau[p]), env[p] = amp[p];
      for (size_t i = 0, n = at(len + 0.25); i < n; ++i) {
        double t = i * dt;
        double v = 0;
        for (int p = 0; p < 7; ++p) {
          v += env[p] * sinc(fr[p] * t);
          env[p] *= decay[p];  // per-sample decay, without an exp per partial
        }
        // Ten milliseconds of fading noise stand for the hammer.
        if (t < 0.01) v += 0.1 * rng.noise() * (1 - t / 0.01);
        put(i, 0.32 * v * gate(t, len, 0.002, 0.25));
      }
      break;
    }
    case Inst::Organ: {
      for (size_t i = 0, n = at(dur + 0.15); i < n; ++i) {
        double t = i * dt;
        double v = sinc(freq * t) + 0.5 * sinc(2 * freq * t) + 0.25 * sinc(3 * freq * t) + 0.12 * sinc(4 * freq * t);
        put(i, 0.3 * v * gate(t, dur, 0.03, 0.15));
      }
      break;
    }
    case Inst::Lead:
    case Inst::Brass: {
      bool brass = inst == Inst::Brass;
      Saw a, b;
      // Half a cycle apart, the lead's two saws are subtracted to make a square-like tone. Brass
      // adds them with slight detuning instead.
      b.setPhase(0.5);
      Biquad lp;
      for (size_t i = 0, n = at(dur + 0.15); i < n; ++i) {
        double t = i * dt;
        // Updating the filter every 64 samples saves work, and sample 0 is included so it is set
        // before first use. Full-velocity brass opens from 900 to 3500 Hz in 0.12 s.
        if (i % 64 == 0) {
          double bright = brass ? 900 + 2600 * std::min(1.0, t / 0.12) * (0.5 + 0.5 * vel) : 2800;
          lp.set(Biquad::LowPass, std::min(bright, freq * 10), 0.9);
        }
        double vib = 1 + 0.004 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0) * sinc(5.5 * t);
        double v =
            brass ? (a.next(freq * vib) + 0.7 * b.next(freq * vib * 1.003)) : (a.next(freq * vib) - b.next(freq * vib));
        put(i, 0.22 * lp.process(float(v)) * gate(t, dur, brass ? 0.05 : 0.012, 0.15));
      }
      break;
    }
    case Inst::Marimba: {
      // Length is fixed, so dur has no effect here.
      for (size_t i = 0, n = at(1.2); i < n; ++i) {
        double t = i * dt;
        double v = sinc(freq * t) * std::exp(-t / 0.35) + 0.15 * sinc(3.9 * freq * t) * std::exp(-t / 0.05);
        put(i, 0.5 * v * gate(t, 1.2, 0.001, 0.1));
      }
      break;
    }
  }
}

void renderDrum(Buffer& out, Drum drum, double start, float vel, float pan, Rng& rng) {
  size_t s0 = at(start);
  auto put = [&](size_t i, double v) { out.add(s0 + i, float(v) * vel, pan); };
  const double dt = 1.0 / kRate;
  Biquad f;
  switch (drum) {
    case Drum::Kick: {
      double phase = 0;
      for (size_t i = 0, n = at(0.45); i < n; ++i) {
        double t = i * dt;
        // The pitch drops from 138 Hz towards 48, and the 2 ms ramp below prevents a click at the
        // start.
        phase += (48 + 90 * std::exp(-t / 0.035)) * dt;
        put(i, 0.9 * sinc(phase) * std::exp(-t / 0.22) * std::min(1.0, t / 0.002));
      }
      break;
    }
    case Drum::Snare: {
      f.set(Biquad::HighPass, 1400, 0.7);
      for (size_t i = 0, n = at(0.3); i < n; ++i) {
        double t = i * dt;
        put(i, 0.45 * f.process(rng.noise()) * std::exp(-t / 0.09) + 0.35 * sinc(190 * t) * std::exp(-t / 0.06));
      }
      break;
    }
    case Drum::Hat:
    case Drum::OpenHat: {
      f.set(Biquad::HighPass, 7000, 0.7);
      double tau = drum == Drum::Hat ? 0.025 : 0.18;
      // Six time constants take the level to about 0.25 percent, so the cut is hardly audible:
      // 0.15 s closed, 1.08 s open.
      for (size_t i = 0, n = at(tau * 6); i < n; ++i)
        put(i, 0.3 * f.process(rng.noise()) * std::exp(-double(i) * dt / tau));
      break;
    }
    case Drum::Rim: {
      f.set(Biquad::BandPass, 2200, 4);
      for (size_t i = 0, n = at(0.08); i < n; ++i) {
        double t = i * dt;
        put(i, (0.6 * f.process(rng.noise()) + 0.4 * sinc(820 * t)) * std::exp(-t / 0.015));
      }
      break;
    }
    case Drum::Tom:
    case Drum::LowTom: {
      double base = drum == Drum::Tom ? 105 : 70, phase = 0;
      for (size_t i = 0, n = at(0.7); i < n; ++i) {
        double t = i * dt;
        // Starts half as high again and settles: 157.5 Hz down to 105 for the higher tom.
        phase += base * (1 + 0.5 * std::exp(-t / 0.05)) * dt;
        put(i, 0.7 * sinc(phase) * std::exp(-t / 0.25) * std::min(1.0, t / 0.002));
      }
      break;
    }
    case Drum::Timpani: {
      f.set(Biquad::LowPass, 400, 0.7);
      for (size_t i = 0, n = at(2.0); i < n; ++i) {
        double t = i * dt;
        double fr = 65 * (1 + 0.04 * std::exp(-t / 0.1));
        // The overtone a fifth up fades sooner than the fundamental.
        double v = sinc(fr * t) + 0.5 * sinc(1.5 * fr * t) * std::exp(-t / 0.4) +
                   0.3 * f.process(rng.noise()) * std::exp(-t / 0.05);
        put(i, 0.6 * v * std::exp(-t / 0.7) * std::min(1.0, t / 0.003));
      }
      break;
    }
    case Drum::Shaker: {
      f.set(Biquad::BandPass, 5500, 1.5);
      for (size_t i = 0, n = at(0.09); i < n; ++i) {
        double t = i * dt;
        // Half a sine wave swells and fades, reaching zero at both ends, unlike the struck drums.
        put(i, 0.35 * f.process(rng.noise()) * std::sin(kPi * t / 0.09));
      }
      break;
    }
    case Drum::Tick:
    case Drum::Tock: {
      double fr = drum == Drum::Tick ? 3100 : 2300;
      f.set(Biquad::BandPass, fr, 6);
      for (size_t i = 0, n = at(0.05); i < n; ++i) {
        double t = i * dt;
        put(i, (0.5 * sinc(fr * t) + 0.8 * f.process(rng.noise())) * std::exp(-t / 0.006));
      }
      break;
    }
    case Drum::Heart: {
      // Two thumps 0.27 s apart, the second softer. Each lasts 0.25 s, so they do not overlap.
      for (int beat = 0; beat < 2; ++beat) {
        size_t off = at(beat * 0.27);
        double amp = beat == 0 ? 1.0 : 0.7;
        for (size_t i = 0, n = at(0.25); i < n; ++i) {
          double t = i * dt;
          out.add(s0 + off + i,
                  float(amp * 0.9 * sinc((50 + 25 * std::exp(-t / 0.03)) * t) * std::exp(-t / 0.07) *
                        std::min(1.0, t / 0.004)) *
                      vel,
                  pan);
        }
      }
      break;
    }
    case Drum::Cymbal:
    case Drum::Swell: {
      f.set(Biquad::HighPass, 4000, 0.6);
      bool swell = drum == Drum::Swell;
      double len = swell ? 1.8 : 2.5;
      for (size_t i = 0, n = at(len); i < n; ++i) {
        double t = i * dt;
        // The swell is at only 18 percent halfway and peaks about 1.75 s after start, then closes
        // within 50 ms. A hit meant to land on its peak must allow for that delay.
        double env = swell ? std::pow(t / len, 2.5) * (t > len - 0.05 ? (len - t) / 0.05 : 1) : std::exp(-t / 0.8);
        put(i, 0.25 * f.process(rng.noise()) * env);
      }
      break;
    }
  }
}

}  // namespace sg
