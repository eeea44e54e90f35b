/*
 * Supplies the sine lookup, filter coefficients and reverb that sounds are built from. Biquad::set
 * only computes coefficients for the per-sample process in the header. The reverb feeds one mono
 * sample through parallel combs, then through all-passes in series, separately for each side; its
 * buffers carry the tail between calls.
 */
#include "Dsp.h"

#include <array>

namespace sg {

namespace {
// The table holds one entry more than this, so interpolating from index 4095 can read its
// neighbour.
constexpr int kTable = 4096;
const std::array<float, kTable + 1>& sineTable() {
  static const auto table = [] {
    std::array<float, kTable + 1> t{};
    for (int i = 0; i <= kTable; ++i) t[size_t(i)] = float(std::sin(2 * kPi * i / kTable));
    return t;
  }();
  return table;
}
}  // namespace

float sinc(double phase) {
  const auto& t = sineTable();
  double p = (phase - std::floor(phase)) * kTable;
  int i = int(p);
  float f = float(p - i);
  return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * f;
}

void Biquad::set(Kind kind, double freq, double q) {
  // Caps the frequency at 14400 Hz, below half the sample rate. The filter's history is left
  // alone, so a sweep can call this mid-sound.
  freq = std::fmin(freq, kRate * 0.45);
  double w = 2 * kPi * freq / kRate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
  double b0, b1, b2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
  switch (kind) {
    case LowPass: b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2; break;
    case HighPass: b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2; break;
    default: b0 = alpha, b1 = 0, b2 = -alpha; break;
  }
  b0_ = float(b0 / a0), b1_ = float(b1 / a0), b2_ = float(b2 / a0), a1_ = float(a1 / a0), a2_ = float(a2 / a0);
}

Reverb::Reverb(double roomSize, double damping) : feedback_(float(0.7 + 0.28 * roomSize)), damp_(float(damping)) {
  // Mutually prime lengths (in samples at 32 kHz); the right side is slightly longer for width.
  const int combLen[4] = {1116, 1188, 1277, 1356};
  const int apLen[2] = {556, 341};
  for (int side = 0; side < 2; ++side) {
    // Integer division rounds down: 1116 becomes 811 samples on the left and 834 on the right.
    for (int k = 0; k < 4; ++k) combs_[side][k].buf.assign(size_t(combLen[k] * 32 / 44 + side * 23), 0.0f);
    for (int k = 0; k < 2; ++k) allPasses_[side][k].buf.assign(size_t(apLen[k] * 32 / 44 + side * 11), 0.0f);
  }
}

float Reverb::comb(Comb& c, float x) {
  float y = c.buf[c.i];
  c.store = y * (1 - damp_) + c.store * damp_;
  c.buf[c.i] = x + c.store * feedback_;
  if (++c.i == c.buf.size()) c.i = 0;
  return y;
}

float Reverb::allPass(AllPass& a, float x) {
  float b = a.buf[a.i];
  float y = -x + b;
  a.buf[a.i] = x + b * 0.5f;
  if (++a.i == a.buf.size()) a.i = 0;
  return y;
}

void Reverb::process(float in, float& outL, float& outR) {
  float o[2];
  for (int side = 0; side < 2; ++side) {
    float acc = 0;
    for (auto& c : combs_[side]) acc += comb(c, in);
    for (auto& a : allPasses_[side]) acc = allPass(a, acc);
    o[side] = acc;
  }
  outL = o[0];
  outR = o[1];
}

}  // namespace sg
