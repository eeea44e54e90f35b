// The generator's instruments: each renders one note (or one drum hit) additively into a buffer,
// from simple synthesis (FM, additive partials, filtered saws, plucked strings, shaped noise).
// They know pitch, length, loudness and place; nothing about keys, bars or songs.
#pragma once

#include "Dsp.h"

namespace sg {

enum class Inst { EPiano, Bell, MusicBox, Strings, Pluck, Bass, Flute, Piano, Organ, Choir, Lead, Marimba, Brass };
enum class Drum { Kick, Snare, Hat, OpenHat, Rim, Tom, LowTom, Timpani, Shaker, Tick, Tock, Heart, Cymbal, Swell };

double midiHz(double midi);
// A note of `dur` seconds from `start` (seconds into the buffer); its release rings on after.
void renderNote(Buffer& out, Inst inst, double start, double dur, double freq, float vel, float pan, Rng& rng);
void renderDrum(Buffer& out, Drum drum, double start, float vel, float pan, Rng& rng);

}  // namespace sg
