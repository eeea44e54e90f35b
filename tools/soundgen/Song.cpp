/*
 * Turns a SongDef into one seamless stereo loop. Chord text becomes a timeline of spans measured
 * in beats, and each part's renderer walks that timeline, choosing MIDI notes and writing them
 * into a buffer of its own. The parts are summed into a dry mix and a reverb send, both are folded
 * to loop length, and the reverb is added before mastering and the lead-in copy. One random
 * generator runs through the parts in order, so adding or moving a part can change the fine detail
 * of those after it. Chord text that cannot be parsed throws std::runtime_error.
 */
#include "Song.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

namespace sg {

namespace {

// The bass differs from the root only for slash chords: "D/F#" has root 2, bass 6 and tones 2, 6,
// 9.
struct Chord {
  int root = 0;  // pitch class
  int bass = 0;
  std::vector<int> tones;  // pitch classes, root first
};

// Reads a letter with its accidentals, then a quality, then an optional slash bass. "Bbm7/F" gives
// root 10, quality "m7", tones 10, 1, 5, 8 and bass 5.
Chord parseChord(const std::string& text) {
  static const std::map<char, int> letters{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  auto pitch = [&](const std::string& s, size_t& i) {
    if (i >= s.size() || !letters.count(s[i])) throw std::runtime_error("bad chord " + text);
    int p = letters.at(s[i++]);
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) p += s[i++] == '#' ? 1 : -1;
    // Adding 12 first keeps flats below C in range: "Cb" is -1 and becomes 11.
    return (p + 12) % 12;
  };
  size_t i = 0;
  Chord c;
  c.root = pitch(text, i);
  std::string rest = text.substr(i), quality = rest, slash;
  if (auto k = rest.find('/'); k != std::string::npos) quality = rest.substr(0, k), slash = rest.substr(k + 1);
  static const std::map<std::string, std::vector<int>> shapes{{"", {0, 4, 7}},
                                                              {"m", {0, 3, 7}},
                                                              {"7", {0, 4, 7, 10}},
                                                              {"maj7", {0, 4, 7, 11}},
                                                              {"m7", {0, 3, 7, 10}},
                                                              {"dim", {0, 3, 6}},
                                                              {"dim7", {0, 3, 6, 9}},
                                                              {"m7b5", {0, 3, 6, 10}},
                                                              {"aug", {0, 4, 8}},
                                                              {"sus4", {0, 5, 7}},
                                                              {"sus2", {0, 2, 7}},
                                                              {"add9", {0, 4, 7, 14}},
                                                              {"madd9", {0, 3, 7, 14}},
                                                              {"mmaj7", {0, 3, 7, 11}},
                                                              {"6", {0, 4, 7, 9}},
                                                              {"m6", {0, 3, 7, 9}},
                                                              {"5", {0, 7}},
                                                              {"b9", {0, 1, 7}}};
  auto it = shapes.find(quality);
  if (it == shapes.end()) throw std::runtime_error("bad chord quality " + text);
  // The wrap puts a ninth (14) at class 2 but leaves it last in the list, and voice() stacks by
  // list order, so it still lands above the fifth.
  for (int iv : it->second) c.tones.push_back((c.root + iv) % 12);
  c.bass = c.root;
  if (!slash.empty()) {
    size_t j = 0;
    c.bass = pitch(slash, j);
  }
  return c;
}

// Semitones above the tonic, to be compared with a note's distance from the key modulo 12.
std::vector<int> scaleSteps(Scale s) {
  switch (s) {
    case Scale::Major: return {0, 2, 4, 5, 7, 9, 11};
    case Scale::Minor: return {0, 2, 3, 5, 7, 8, 10};
    case Scale::Harmonic: return {0, 2, 3, 5, 7, 8, 11};
    case Scale::Dorian: return {0, 2, 3, 5, 7, 9, 10};
    case Scale::Phrygian: return {0, 1, 3, 5, 7, 8, 10};
    case Scale::WholeTone: return {0, 2, 4, 6, 8, 10};
  }
  return {0};
}

// A chord change, in beats from the start of the loop.
struct Span {
  double beat, beats;
  Chord chord;
};

std::vector<Span> spans(const SongDef& d) {
  std::vector<Span> out;
  double beat = 0;
  for (int r = 0; r < d.repeats; ++r)
    for (const std::string& bar : d.chords) {
      std::istringstream in(bar);
      std::vector<std::string> names;
      for (std::string n; in >> n;) names.push_back(n);
      // A bar is shared equally by its chords: "Am F" in four beats gives two spans of 2 beats.
      double each = double(d.beatsPerBar) / double(names.size());
      for (auto& n : names) {
        out.push_back({beat, each, parseChord(n)});
        beat += each;
      }
    }
  return out;
}

// Thirteen candidates cover every pitch class, so a class from 0 to 11 is always found. A tritone
// tie goes to the lower note: class 0 near 66 gives 60, not 72. The result ignores any register
// limit.
int nearestWithClass(int pc, int target) {
  int best = target, bestDist = 99;
  for (int m = target - 6; m <= target + 6; ++m)
    if (((m % 12) + 12) % 12 == pc && std::abs(m - target) < bestDist) best = m, bestDist = std::abs(m - target);
  return best;
}

// Chord voicing inside [low, high], moving as little as possible from the last one.
std::vector<int> voice(const Chord& c, const std::vector<int>& last, int low, int high) {
  std::vector<int> best;
  double bestCost = 1e9;
  int n = int(c.tones.size());
  // Tries every inversion with its lowest note in the octave from low, stacking the other tones
  // upward. C major with low 55 offers 60 64 67, 64 67 72 and 55 60 64; against a previous average
  // pitch of 62 the costs are about 1.67, 5.67 and 2.33, so the first wins.
  for (int inv = 0; inv < n; ++inv) {
    for (int base = low; base < low + 12; ++base) {
      if (((base % 12) + 12) % 12 != c.tones[size_t(inv)]) continue;
      std::vector<int> v{base};
      for (int k = 1; k < n; ++k) {
        int pc = c.tones[size_t((inv + k) % n)];
        int m = v.back() + 1;
        while (((m % 12) + 12) % 12 != pc) ++m;
        v.push_back(m);
      }
      if (v.back() > high) continue;
      double cost = 0;
      // Averages are compared rather than sums, so a triad can follow a four-note chord without a
      // false jump.
      if (!last.empty()) {
        double a = 0, b = 0;
        for (int x : v) a += x;
        for (int x : last) b += x;
        cost = std::abs(a / double(v.size()) - b / double(last.size()));
      } else {
        // With no previous chord, the lowest note is drawn towards a point a little above the
        // bottom of the register.
        cost = std::abs(v.front() - (low + 4));
      }
      if (cost < bestCost) bestCost = cost, best = v;
    }
  }
  // If no inversion fits under high, each tone is placed on its own near low + 6, and high is no
  // longer respected.
  if (best.empty())
    for (int pc : c.tones) best.push_back(nearestWithClass(pc, low + 6));
  return best;
}

// Built afresh for each part: buf belongs to that part, while rng is shared with the whole song.
struct Ctx {
  const SongDef& d;
  double spb;  // seconds per beat
  std::vector<Span> sp;
  Buffer& buf;
  Rng& rng;
  // Finds the last span starting at or before the beat. The small tolerance absorbs rounding from
  // repeatedly added steps, and a beat past the end yields the final span. The reference points
  // into sp, so callers may compare addresses to detect a chord change.
  const Span& at(double beat) const {
    for (size_t i = sp.size(); i-- > 0;)
      if (sp[i].beat <= beat + 1e-9) return sp[i];
    return sp.front();
  }
  // Bars are counted through all repeats without restarting; fromBar is included and toBar is not.
  bool inBars(const Part& p, double beat) const {
    int bar = int(beat / d.beatsPerBar + 1e-9);
    return bar >= p.fromBar && bar < p.toBar;
  }
  void note(const Part& p, double beat, double beats, int midi, float vel) {
    renderNote(buf, p.inst, beat * spb, beats * spb, midiHz(midi), vel * p.vol, p.pan, rng);
  }
};

// Bar limits are tested only where a hold begins, so a hold of several bars that starts inside the
// range sounds to its end. everyBars must be at least 1 because it sets the loop's stride.
void renderPad(Ctx& c, const Part& p) {
  std::vector<int> last;
  double total = c.sp.back().beat + c.sp.back().beats;
  double hold = p.everyBars * c.d.beatsPerBar;
  for (double beat = 0; beat < total - 1e-9; beat += hold) {
    if (!c.inBars(p, beat)) continue;
    // A held chord follows every change under it.
    for (const Span& s : c.sp) {
      if (s.beat + 1e-9 < beat || s.beat >= beat + hold - 1e-9) continue;
      std::vector<int> v = voice(s.chord, last, p.low, p.high);
      last = v;
      double len = std::min(s.beats, beat + hold - s.beat);
      // A drone uses the same timing but replaces the voicing with a single bass note.
      if (p.kind == Part::Drone) v = {nearestWithClass(s.chord.bass, p.low + 6)};
      for (size_t k = 0; k < v.size(); ++k) c.note(p, s.beat, len, v[k], 0.6f + 0.1f * float(k % 2));
    }
  }
}

void renderArp(Ctx& c, const Part& p) {
  double step = 1.0 / p.perBeat;
  double total = c.sp.back().beat + c.sp.back().beats;
  std::vector<int> last;
  int idx = 0;
  const Span* prev = nullptr;
  std::vector<int> tones;
  // idx keeps counting through chord changes and muted bars, so the pattern stays locked to the
  // loop's time.
  for (double beat = 0; beat < total - 1e-9; beat += step, ++idx) {
    const Span& s = c.at(beat);
    // The voicing is renewed once per span, before the bar test, so voice leading carries on
    // through bars where the part is silent. The voicing is then doubled an octave up: 60 64 67
    // becomes 60 64 67 72 76 79.
    if (&s != prev) {
      std::vector<int> v = voice(s.chord, last, p.low, p.low + 12);
      last = v;
      tones = v;
      for (int x : v) tones.push_back(x + 12);
      prev = &s;
    }
    if (!c.inBars(p, beat)) continue;
    int n = int(tones.size()), k = idx;
    int pick;
    // For "updown" the cycle is 2n - 2 steps, so the end notes are not repeated. With six tones,
    // step 7 gives 10 - 7 = 3, on the way down.
    if (p.pattern == "down")
      pick = n - 1 - k % n;
    else if (p.pattern == "updown")
      pick = (k % (2 * n - 2) < n) ? k % (2 * n - 2) : 2 * n - 2 - k % (2 * n - 2);
    else if (p.pattern == "broken") {
      static const int shape[] = {0, 2, 1, 2, 3, 2, 1, 2};
      pick = std::min(n - 1, shape[k % 8]);
    } else
      pick = k % n;
    int m = tones[size_t(std::clamp(pick, 0, n - 1))];
    if (m > p.high) m -= 12;
    float accent = (std::fmod(beat, 1.0) < 1e-9) ? 1.0f : 0.75f;
    // Each note lasts one and a half steps and so overlaps the next.
    c.note(p, beat, step * 1.5, m, accent);
  }
}

// Follows the chord's bass rather than its root, so slash chords are honoured. Unrecognised
// pattern names fall through to the pulse.
void renderBass(Ctx& c, const Part& p) {
  for (const Span& s : c.sp) {
    if (!c.inBars(p, s.beat)) continue;
    int root = nearestWithClass(s.chord.bass, p.low + 6);
    int fifth = root + 7;
    if (p.pattern == "whole") {
      c.note(p, s.beat, s.beats * 0.95, root, 0.9f);
    } else if (p.pattern == "half") {
      double half = s.beats / 2;
      c.note(p, s.beat, half * 0.9, root, 0.9f);
      // In spans of four beats or more the second half drops to the fifth below: root 40 gives 35.
      c.note(p, s.beat + half, half * 0.9, s.beats >= 4 ? fifth - 12 : root, 0.75f);
    } else if (p.pattern == "walk") {
      int beats = int(s.beats + 0.5);
      // On the final span this returns the same span, so the walk heads for its own bass.
      const Span& next = c.at(s.beat + s.beats);
      int target = nearestWithClass(next.chord.bass, root);
      for (int b = 0; b < beats; ++b) {
        // The last beat sits a semitone from the target, on the root's side. Root 40 moving to 45
        // over four beats plays 40, 35, 43, 44.
        int m = b == 0 ? root : b == beats - 1 ? target + (target > root ? -1 : 1) : (b % 2 ? root + 7 - 12 : root + 3);
        c.note(p, s.beat + b, 0.85, m, b == 0 ? 0.9f : 0.7f);
      }
    } else {  // pulse, octave
      double step = 1.0 / p.perBeat;
      int k = 0;
      for (double b = 0; b < s.beats - 1e-9; b += step, ++k) {
        int m = p.pattern == "octave" && k % 2 ? root + 12 : root;
        c.note(p, s.beat + b, step * 0.8, m, k % p.perBeat == 0 ? 0.9f : 0.65f);
      }
    }
  }
}

// Grids: one character per sixteenth ("x" hit, "o" soft hit, "." rest), repeated every bar.
void renderGrid(Ctx& c, const Part& p) {
  double total = c.sp.back().beat + c.sp.back().beats;
  int n = int(p.pattern.size());
  if (n == 0) return;
  // The pattern is stretched over one bar whatever its length: in four beats, 16 characters give
  // steps of 0.25 and 12 give thirds of a beat.
  double step = double(c.d.beatsPerBar) / n;
  int idx = 0;
  for (double beat = 0; beat < total - 1e-9; beat += step, ++idx) {
    char ch = p.pattern[size_t(idx % n)];
    if (ch == '.' || !c.inBars(p, beat)) continue;
    float vel = ch == 'x' ? 1.0f : 0.55f;
    if (p.kind == Part::Drums) {
      float human = float(c.rng.range(-0.06, 0.06));
      renderDrum(c.buf, p.drum, beat * c.spb, (vel + human) * p.vol, p.pan, c.rng);
    } else {
      const Span& s = c.at(beat);
      // An empty previous voicing makes each stab independent of the one before.
      for (int m : voice(s.chord, {}, p.low, p.high)) c.note(p, beat, step * 0.9, m, vel);
    }
  }
}

// Seeded melody: two-bar rhythm cells in an A A B A plan, chord tones on strong beats and scale
// steps between them, rising then falling within each cell, ending the loop on the tonic.
void renderMelody(Ctx& c, const Part& p) {
  // A separate generator keeps the tune's rhythm and pitches the same whatever other parts draw
  // from the shared one.
  Rng rng(c.d.seed * 7919 + p.seed * 104729 + 17);
  int bpb = c.d.beatsPerBar, cellSteps = bpb * 4 * 2;  // sixteenths in two bars
  struct Cell {
    std::vector<int> onsets;
    std::vector<double> choice;
  };
  auto makeCell = [&](double density) {
    Cell cell;
    for (int st = 0; st < cellSteps; ++st) {
      bool beat = st % 4 == 0, half = st % 8 == 0;
      // Stronger positions are likelier. At density 0.5 the chances are 0.75 on half bars of 4/4,
      // 0.55 on other beats, 0.225 on eighths and 0.06 on the remaining sixteenths.
      double prob = st == 0       ? 1.0
                    : half        ? 0.55 + density * 0.4
                    : beat        ? 0.3 + density * 0.5
                    : st % 2 == 0 ? density * 0.45
                                  : density * 0.12;
      if (st >= cellSteps - 4) prob *= 0.2;  // breathe at the end of the phrase
      if (rng.chance(prob)) cell.onsets.push_back(st);
    }
    // One number is stored per onset, so a repeated cell makes the same choices, though its notes
    // still depend on the chord and the current pitch.
    for (size_t i = 0; i < cell.onsets.size(); ++i) cell.choice.push_back(rng.uniform());
    return cell;
  };
  Cell a = makeCell(p.density), b = makeCell(std::min(1.0, p.density * 1.2));
  // Built in ascending order, which the binary search below relies on.
  std::vector<int> scale;
  for (int m = p.low; m <= p.high; ++m) {
    int pc = ((m - c.d.key) % 12 + 12) % 12;
    for (int s : scaleSteps(c.d.scale))
      if (s == pc) scale.push_back(m);
  }
  double total = c.sp.back().beat + c.sp.back().beats;
  // Only whole two-bar cells are played: seven bars give three cells and a last bar without
  // melody.
  int cells = int(total / (bpb * 2) + 1e-9);
  int cur = (p.low + p.high) / 2;
  for (int ci = 0; ci < cells; ++ci) {
    bool last = ci == cells - 1;
    const Cell& cell = (ci % 4 == 2) ? b : a;
    double cellBeat = ci * bpb * 2.0;
    size_t count = cell.onsets.size();
    for (size_t k = 0; k < count; ++k) {
      double beat = cellBeat + cell.onsets[k] / 4.0;
      if (!c.inBars(p, beat)) continue;
      double end = k + 1 < count ? cellBeat + cell.onsets[k + 1] / 4.0 : cellBeat + bpb * 2.0;
      const Span& s = c.at(beat);
      double r = cell.choice[k];
      bool strong = cell.onsets[k] % 8 == 0;
      double phase = double(cell.onsets[k]) / cellSteps;
      int dir = phase < 0.55 ? 1 : -1;
      int target;
      if (last && k + 1 == count) {
        target = nearestWithClass(((c.d.key % 12) + 12) % 12, cur);  // home at the end of the loop
      } else if (strong) {
        // Nearest chord tone in the direction of the contour (or either side now and then).
        int bestM = cur, bestCost = 1 << 20;
        for (int m : scale) {
          int pc = m % 12;
          if (std::find(s.chord.tones.begin(), s.chord.tones.end(), pc) == s.chord.tones.end()) continue;
          // Aims a few semitones along the contour. From 67, rising with r at 0.5, the aim is 70;
          // over C major in that key 72 costs 2 and 67 costs 3, so 72 is taken. If no chord tone
          // lies in the scale, the pitch stays put.
          int cost = std::abs(m - (cur + dir * int(1 + r * 4)));
          if (cost < bestCost) bestCost = cost, bestM = m;
        }
        target = bestM;
      } else {
        auto it = std::lower_bound(scale.begin(), scale.end(), cur);
        int i = int(it - scale.begin());
        // One draw sets both size and direction: below 0.7 one scale step with the contour, up to
        // 0.85 two steps with it, and beyond that two steps against it.
        int move = (r < 0.7 ? 1 : 2) * (r < 0.85 ? dir : -dir);
        i = std::clamp(i + move, 0, int(scale.size()) - 1);
        target = scale[size_t(i)];
        // No semitone rub against the chord root under it.
        if ((target % 12) == (s.chord.root + 1) % 12)
          target = scale[size_t(std::clamp(i - dir, 0, int(scale.size()) - 1))];
      }
      cur = std::clamp(target, p.low, p.high);
      double len = std::min(end - beat, 2.0 * bpb) * 0.92;
      c.note(p, beat, len, cur, strong ? 0.95f : 0.75f);
    }
  }
}

}  // namespace

// Covers all repeats but not the lead-in: 8 bars played twice in 4/4 at 120 bpm last 32 seconds.
double songSeconds(const SongDef& d) { return double(d.chords.size()) * d.repeats * d.beatsPerBar * 60.0 / d.bpm; }

void master(Buffer& b, double peak, double rms) {
  double p = 1e-9, sum = 0;
  for (size_t i = 0; i < b.frames(); ++i) {
    p = std::max({p, double(std::fabs(b.l[i])), double(std::fabs(b.r[i]))});
    sum += double(b.l[i]) * b.l[i] + double(b.r[i]) * b.r[i];
  }
  double r = std::sqrt(sum / (2.0 * std::max<size_t>(1, b.frames()))) + 1e-12;
  // The smaller gain satisfies both limits. A peak of 0.5 and RMS of 0.1 with targets 0.84 and
  // 0.16 allow 1.68 and 1.6, so 1.6 is used. The tiny floors above keep silence from dividing by
  // zero.
  double g = std::min(peak / p, rms / r);
  for (size_t i = 0; i < b.frames(); ++i) b.l[i] = float(b.l[i] * g), b.r[i] = float(b.r[i] * g);
}

Buffer renderSong(const SongDef& d) {
  double seconds = songSeconds(d);
  size_t loop = size_t(seconds * kRate + 0.5);
  // Room for notes near the end to ring out before folding.
  size_t tail = size_t(5.0 * kRate);
  Buffer dry(loop + tail), send(loop + tail);
  Rng rng(d.seed);
  std::vector<Span> sp = spans(d);
  for (const Part& p : d.parts) {
    Buffer part(loop + tail);
    Ctx c{d, 60.0 / d.bpm, sp, part, rng};
    switch (p.kind) {
      case Part::Pad:
      case Part::Drone: renderPad(c, p); break;
      case Part::Arp: renderArp(c, p); break;
      case Part::Bass: renderBass(c, p); break;
      case Part::Melody: renderMelody(c, p); break;
      case Part::Drums:
      case Part::Stab: renderGrid(c, p); break;
    }
    for (size_t i = 0; i < part.frames(); ++i) {
      dry.l[i] += part.l[i], dry.r[i] += part.r[i];
      send.l[i] += part.l[i] * p.send, send.r[i] += part.r[i] * p.send;
    }
  }
  // Fold what rings past the end back onto the start: the loop is seamless.
  for (Buffer* b : {&dry, &send}) {
    // The modulo lets a tail longer than the loop wrap round several times. loop must not be zero.
    for (size_t i = loop; i < b->frames(); ++i) b->l[i % loop] += b->l[i], b->r[i % loop] += b->r[i];
    b->l.resize(loop), b->r.resize(loop);
  }
  // The reverb hears the loop's end first, so its tail at the start is the one the end leaves.
  Reverb rev(d.room, 0.35);
  float wl, wr;
  // Priming output is discarded; only the reverb's internal state matters here.
  size_t prime = std::min(loop, tail);
  for (size_t i = loop - prime; i < loop; ++i) rev.process(0.5f * (send.l[i] + send.r[i]), wl, wr);
  for (size_t i = 0; i < loop; ++i) {
    rev.process(0.5f * (send.l[i] + send.r[i]), wl, wr);
    dry.l[i] += wl * d.reverb * 0.25f, dry.r[i] += wr * d.reverb * 0.25f;
  }
  // Mastering precedes the lead-in copy, so the copied samples match the loop's end exactly.
  // leadInMs must not exceed the loop's length, or loop - lead below would wrap around.
  master(dry, 0.84, 0.16);
  // Lead-in: plays start leadInMs into the file, so the file is the loop's last leadInMs plus the loop.
  size_t lead = size_t(d.leadInMs * kRate / 1000);
  Buffer out(lead + loop);
  for (size_t i = 0; i < lead; ++i) out.l[i] = dry.l[loop - lead + i], out.r[i] = dry.r[loop - lead + i];
  std::copy(dry.l.begin(), dry.l.end(), out.l.begin() + long(lead));
  std::copy(dry.r.begin(), dry.r.end(), out.r.begin() + long(lead));
  return out;
}

}  // namespace sg
