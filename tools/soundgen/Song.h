// A piece of generated music: a key, a chord progression written by hand, and parts (pads,
// arpeggios, bass lines, seeded melodies, drum grids) that turn the chords into notes. Rendering
// folds the end into the start, reverb included, so the piece loops without a seam.
// It does not encode; see OggWriter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Voices.h"

namespace sg {

enum class Scale { Major, Minor, Harmonic, Dorian, Phrygian, WholeTone };

struct Part {
  enum Kind { Pad, Arp, Bass, Melody, Drums, Stab, Drone } kind = Pad;
  Inst inst = Inst::Strings;
  float vol = 1.0f;
  float pan = 0.0f;
  int low = 55;            // lowest midi note of the part's register
  int high = 79;           // highest (melodies, arpeggios)
  std::string pattern;     // Arp: up|down|updown|broken; Bass: whole|half|pulse|octave|walk; Drums/Stab: grid
  int perBeat = 2;         // Arp and Bass pulse: notes per beat
  double density = 0.5;    // Melody: how busy
  Drum drum = Drum::Kick;  // Drums
  int fromBar = 0, toBar = 1 << 20;
  float send = 0.3f;  // reverb send
  uint64_t seed = 0;  // Melody: its own line
  int everyBars = 1;  // Pad/Drone: chord held this many bars
};

struct SongDef {
  std::string name;
  uint64_t seed = 1;
  double bpm = 90;
  int beatsPerBar = 4;
  int key = 62;  // tonic as midi pitch
  Scale scale = Scale::Minor;
  std::vector<std::string> chords;  // one bar each; "Am F" splits a bar in two
  int repeats = 1;                  // the progression played this many times
  std::vector<Part> parts;
  float reverb = 0.35f;
  double room = 0.7;
  int leadInMs = 0;  // the file starts with the last leadInMs of the loop (plays start this far in)
};

// Renders one full loop (plus the lead-in), mastered to a steady level below full scale.
Buffer renderSong(const SongDef& def);
double songSeconds(const SongDef& def);

// Scales a buffer so its peak is `peak` and its RMS is at most `rms`, whichever is lower.
void master(Buffer& b, double peak, double rms);

}  // namespace sg
