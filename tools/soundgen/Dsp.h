// Signal building blocks for the sound generator: seeded noise, a table sine, band-limited saws,
// biquad filters and a small stereo reverb. Plain and deterministic; no allocation per sample.
// Nothing here knows about notes or songs.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace sg {

constexpr int kRate = 32000;
constexpr double kPi = 3.14159265358979323846;

// Stereo buffer at kRate.
struct Buffer {
  std::vector<float> l, r;
  explicit Buffer(size_t frames = 0) : l(frames, 0.0f), r(frames, 0.0f) {}
  size_t frames() const { return l.size(); }
  void add(size_t i, float v, float pan) {  // pan −1 … 1, equal power
    if (i >= l.size()) return;
    float a = float((pan + 1) * 0.25 * kPi);
    l[i] += v * std::cos(a);
    r[i] += v * std::sin(a);
  }
};

class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double range(double a, double b) { return a + (b - a) * uniform(); }
  int below(int n) { return int(uniform() * n); }
  float noise() { return float(uniform() * 2 - 1); }
  bool chance(double p) { return uniform() < p; }

 private:
  uint64_t s_;
};

// sin(2π·phase), phase in cycles; a 4096-point table with linear interpolation.
float sinc(double phase);

// Polynomial band-limited step correction (keeps saws and squares free of audible aliasing).
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

class Saw {
 public:
  float next(double freq) {
    double dt = freq / kRate;
    double v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return float(v);
  }
  void setPhase(double p) { phase_ = p - std::floor(p); }

 private:
  double phase_ = 0;
};

class Biquad {
 public:
  enum Kind { LowPass, HighPass, BandPass };
  void set(Kind kind, double freq, double q);
  float process(float x) {
    float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// A few combs and all-passes per side (Schroeder/Freeverb style), mono in, stereo out.
class Reverb {
 public:
  Reverb(double roomSize, double damping);
  void process(float in, float& outL, float& outR);

 private:
  struct Comb {
    std::vector<float> buf;
    size_t i = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> buf;
    size_t i = 0;
  };
  float comb(Comb& c, float x);
  static float allPass(AllPass& a, float x);
  Comb combs_[2][4];
  AllPass allPasses_[2][2];
  float feedback_, damp_;
};

}  // namespace sg
