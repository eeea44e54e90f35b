// The music: hand-written progressions and arrangements; melodies come from each piece's seed.
#include "Catalog.h"
#include "Song.h"

namespace sg {

namespace {

// These helpers each fill in a Part for songs(), setting only the fields their kind is given and
// leaving the rest at Part's own defaults. Both ends of the range are given here; the pads in
// songs() span 14 to 17 semitones, so each has more than an octave to place its chords in.
// RoomBGM's electric piano is the one pad that overrides send.
Part pad(Inst inst, float vol, int low, int high, float send = 0.5f) {
  Part p;
  p.kind = Part::Pad;
  p.inst = inst, p.vol = vol, p.low = low, p.high = high, p.send = send;
  return p;
}
// Takes just the low end and derives the high one an octave above it, so a drone given 36 covers
// 36 to 48. Every drone in songs() keeps the default of two for everyBars.
Part drone(Inst inst, float vol, int low, int everyBars = 2) {
  Part p;
  p.kind = Part::Drone;
  p.inst = inst, p.vol = vol, p.low = low, p.high = low + 12, p.everyBars = everyBars, p.send = 0.5f;
  return p;
}
// pattern is a word here ("broken", "up" or "updown"), not a grid as it is for drums and stabs,
// though both are stored in the same field; kind tells them apart. Because high comes last, a call
// that narrows the range must also give pan. No piece does so: each arpeggio sets its low note and
// leaves the top at 96. send is not set, so it stays at Part's default.
Part arp(Inst inst, float vol, int low, const char* pattern, int perBeat, float pan = 0, int high = 96) {
  Part p;
  p.kind = Part::Arp;
  p.inst = inst, p.vol = vol, p.low = low, p.high = high, p.pattern = pattern, p.perBeat = perBeat, p.pan = pan;
  return p;
}
// The name is the role, not the sound: KaigiBGM and TenUpBGM also give it Inst::Strings. The
// patterns in use are "whole", "half", "pulse" and "octave"; calls with the first two leave
// perBeat at 2, while the others state it. Its send of 0.1 is the lowest these helpers set. high
// is not set, so a change that relies on an upper limit for the bass has to add one here.
Part bass(Inst inst, float vol, int low, const char* pattern, int perBeat = 2) {
  Part p;
  p.kind = Part::Bass;
  p.inst = inst, p.vol = vol, p.low = low, p.pattern = pattern, p.perBeat = perBeat, p.send = 0.1f;
  return p;
}
// The seed belongs to the part, not to the piece, so two melodies in one piece can differ:
// TitleBGM gives its flute 1 and its bell 2. The seeds in songs() run from 1 to 22 with none used
// twice; a new melody should take the next free number, and changing an existing one changes a
// tune that is already settled. Densities in use lie between 0.2 and 0.6.
Part melody(Inst inst, float vol, int low, int high, double density, uint64_t seed, float pan = 0) {
  Part p;
  p.kind = Part::Melody;
  p.inst = inst, p.vol = vol, p.low = low, p.high = high, p.density = density, p.seed = seed, p.pan = pan;
  p.send = 0.45f;
  return p;
}
// The grid goes into the same field as an arpeggio's pattern word. Each grid in songs() is sixteen
// characters of x, o and dot, so "x...x...x...x..." marks cells 0, 4, 8 and 12, and
// "....x.......x..." marks 4 and 12. Keep that length when editing one, since a character added or
// dropped shifts every mark after it. No note range is set, as the drum itself is chosen by d.
Part drums(Drum d, float vol, const char* grid, float pan = 0) {
  Part p;
  p.kind = Part::Drums;
  p.drum = d, p.vol = vol, p.pattern = grid, p.pan = pan, p.send = 0.15f;
  return p;
}
// Combines the two styles above: a note range like a pad's and a grid like a drum's. In Pinch2BGM
// "x..x..x...x..x.." marks cells 0, 3, 6, 10 and 13, an uneven rhythm against its steady hat.
Part stab(Inst inst, float vol, int low, int high, const char* grid) {
  Part p;
  p.kind = Part::Stab;
  p.inst = inst, p.vol = vol, p.low = low, p.high = high, p.pattern = grid, p.send = 0.3f;
  return p;
}
// Wraps any other helper to set the part's first bar, as in from(melody(...), 8). The part is
// taken by value, so a changed copy is returned and the argument stays as it was. TenUpBGM relies
// on it to build up, with parts set to bars 4, 6, 10, 12, 12 and 14, while its two basses have no
// starting bar given.
Part from(Part p, int bar) {
  p.fromBar = bar;
  return p;
}

// Builds the whole list anew on each call. The values of a SongDef are given by position, so their
// order must match the struct, and swapping two numbers would still compile. A chord entry is
// usually one name, but "Csus4 C" puts two in a single entry, and a slash names the bass note, so
// "G/B" is G major over B. TenUpBGM writes every chord twice and climbs from Cm to A#m, ten
// semitones in 22 entries.
std::vector<SongDef> songs() {
  std::vector<SongDef> s;
  auto add = [&](SongDef d) { s.push_back(std::move(d)); };

  // Title: an elegant, melancholy waltz of a mystery — piano, strings and a lone flute.
  add({"TitleBGM",
       11,
       80,
       4,
       62,
       Scale::Minor,
       {"Dm", "Bbmaj7", "F", "C", "Gm", "Bb", "Gm6", "A7"},
       2,
       {arp(Inst::Piano, 0.55f, 50, "broken", 2, -0.2f), pad(Inst::Strings, 0.45f, 53, 70),
        bass(Inst::Bass, 0.5f, 38, "whole"), melody(Inst::Flute, 0.6f, 69, 86, 0.45, 1, 0.15f),
        from(melody(Inst::Bell, 0.25f, 81, 93, 0.2, 2, 0.4f), 8)},
       0.45f,
       0.75,
       30});
  // Research: curious and light-footed — pizzicato, marimba and a soft shaker.
  add({"ResearchBGM",
       12,
       104,
       4,
       57,
       Scale::Dorian,
       {"Am7", "D", "Am7", "D", "Fmaj7", "G", "Em7", "Am7"},
       2,
       {arp(Inst::Pluck, 0.5f, 57, "up", 2, -0.3f), bass(Inst::Bass, 0.5f, 33, "pulse", 1),
        pad(Inst::Strings, 0.22f, 55, 72), melody(Inst::Marimba, 0.5f, 69, 88, 0.5, 3, 0.25f),
        drums(Drum::Shaker, 0.5f, "..o...o...o...o.", 0.3f), drums(Drum::Rim, 0.3f, "....x.......x...", -0.2f)},
       0.3f,
       0.6,
       30});
  // A room: calm and close — electric piano chords, a quiet line, warm strings.
  add({"RoomBGM",
       13,
       70,
       4,
       65,
       Scale::Major,
       {"Fmaj7", "Em7", "Dm7", "Bbmaj7", "Gm7", "C", "Fmaj7", "Csus4 C"},
       2,
       {pad(Inst::EPiano, 0.45f, 53, 70, 0.4f), pad(Inst::Strings, 0.2f, 48, 64), bass(Inst::Bass, 0.42f, 36, "whole"),
        melody(Inst::EPiano, 0.45f, 67, 84, 0.3, 4, 0.2f)},
       0.4f,
       0.7,
       10});
  // The meeting: tense — driving low strings, a ticking hat, dark choir and low toms.
  add({"KaigiBGM",
       14,
       112,
       4,
       60,
       Scale::Harmonic,
       {"Cm", "Cm", "Ab", "G", "Cm", "Fm", "Db", "G7"},
       2,
       {bass(Inst::Strings, 0.55f, 43, "pulse", 2), bass(Inst::Bass, 0.45f, 31, "octave", 2),
        pad(Inst::Choir, 0.35f, 55, 70), drums(Drum::Hat, 0.4f, "o.o.o.o.o.o.o.o.", 0.3f),
        drums(Drum::LowTom, 0.6f, "x.........x.....", -0.1f), from(melody(Inst::Brass, 0.35f, 60, 75, 0.3, 5), 4)},
       0.3f,
       0.6,
       30});
  // A choice against the clock: running arpeggios over tick and tock.
  add({"ChoiceBGM",
       15,
       126,
       4,
       64,
       Scale::Harmonic,
       {"Em", "C", "Am", "B7"},
       4,
       {arp(Inst::Pluck, 0.45f, 64, "updown", 4, 0.25f), bass(Inst::Bass, 0.5f, 28, "pulse", 2),
        pad(Inst::Strings, 0.3f, 52, 67), drums(Drum::Tick, 0.45f, "x...x...x...x...", -0.3f),
        drums(Drum::Tock, 0.35f, "..x...x...x...x.", 0.3f), from(melody(Inst::Lead, 0.3f, 71, 83, 0.35, 6), 8)},
       0.25f,
       0.5,
       30});
  // Something bad has happened: a slow phrygian drone, dark choir, timpani.
  add({"BadHappenBGM",
       16,
       60,
       4,
       55,
       Scale::Phrygian,
       {"Gm", "Ab", "Gm", "Ab/G", "Ebmaj7", "Ab", "Gm", "Gm"},
       1,
       {drone(Inst::Strings, 0.5f, 36), pad(Inst::Choir, 0.4f, 55, 70), drums(Drum::Timpani, 0.6f, "x..............."),
        melody(Inst::Piano, 0.5f, 55, 72, 0.25, 7, -0.2f)},
       0.55f,
       0.85,
       70});
  // The opening, the cool side: a confident groove.
  add({"OPCoolBGM",
       17,
       120,
       4,
       59,
       Scale::Minor,
       {"Bm", "G", "D", "A", "Bm", "G", "Em", "F#7"},
       2,
       {drums(Drum::Kick, 0.7f, "x...x...x...x..."), drums(Drum::Snare, 0.45f, "....x.......x..."),
        drums(Drum::Hat, 0.35f, "o.o.o.o.o.o.o.o.", 0.25f), bass(Inst::Bass, 0.55f, 35, "octave", 2),
        pad(Inst::Strings, 0.25f, 54, 69), arp(Inst::Pluck, 0.3f, 66, "up", 4, -0.3f),
        from(melody(Inst::Lead, 0.4f, 66, 83, 0.6, 8, 0.1f), 4)},
       0.25f,
       0.5,
       80});
  // The opening, the bad side: the accident — falling bass under a hesitant piano.
  add({"OPBadBGM",
       18,
       66,
       4,
       61,
       Scale::Harmonic,
       {"C#m", "G#/C", "C#m/B", "F#/A#", "Amaj7", "G#7", "C#m", "G#7"},
       1,
       {pad(Inst::Strings, 0.45f, 52, 68), bass(Inst::Bass, 0.5f, 33, "whole"),
        melody(Inst::Piano, 0.55f, 61, 80, 0.35, 9, -0.1f), drums(Drum::Heart, 0.4f, "x...............")},
       0.5f,
       0.8,
       20});
  // Bad end 1: a music-box lament in three.
  add({"Badend1BGM",
       19,
       66,
       3,
       57,
       Scale::Harmonic,
       {"Am", "Dm", "E7", "Am", "F", "Dm", "E", "Am"},
       2,
       {melody(Inst::MusicBox, 0.6f, 69, 88, 0.55, 10, 0.1f), arp(Inst::MusicBox, 0.3f, 57, "broken", 1, -0.3f),
        pad(Inst::Strings, 0.25f, 52, 67), bass(Inst::Bass, 0.35f, 33, "whole")},
       0.5f,
       0.8,
       10});
  // Bad end 2: a heartbeat under a choir that will not resolve.
  add({"Badend2BGM",
       20,
       58,
       4,
       62,
       Scale::Harmonic,
       {"Dm", "Dm", "Bb", "A", "Dm", "Gm", "A7", "Dm"},
       1,
       {drums(Drum::Heart, 0.7f, "x.......x......."), pad(Inst::Choir, 0.45f, 57, 72), drone(Inst::Strings, 0.4f, 38),
        melody(Inst::Bell, 0.3f, 74, 88, 0.2, 11, 0.3f)},
       0.6f,
       0.85,
       0});
  // Bad end 3: tragic strings.
  add({"Badend3BGM",
       21,
       70,
       4,
       64,
       Scale::Harmonic,
       {"Em", "Am", "B7", "Em", "C", "Am", "F#m7b5", "B7"},
       2,
       {pad(Inst::Strings, 0.45f, 52, 69), melody(Inst::Strings, 0.5f, 64, 83, 0.4, 12, 0.15f),
        arp(Inst::Piano, 0.35f, 52, "broken", 2, -0.25f), bass(Inst::Bass, 0.45f, 28, "half")},
       0.5f,
       0.8,
       40});
  // Bad end 4: eerie whole-tone bells over a cold drone.
  add({"Badend4BGM",
       22,
       60,
       4,
       60,
       Scale::WholeTone,
       {"Caug", "Daug", "Caug", "Bbaug", "Caug", "Daug", "E7", "Caug"},
       1,
       {drone(Inst::Strings, 0.45f, 36), pad(Inst::Choir, 0.35f, 55, 70),
        melody(Inst::Bell, 0.45f, 72, 90, 0.35, 13, 0.2f), drums(Drum::Swell, 0.3f, "........x.......")},
       0.65f,
       0.9,
       60});
  // Gloom: low and slow, single piano notes in the dark.
  add({"KuraiBGM",
       23,
       63,
       4,
       62,
       Scale::Minor,
       {"Dm", "Dm", "Bb", "Bb", "Gm", "Gm", "A", "A", "Dm", "Eb", "Dm", "A7"},
       1,
       {drone(Inst::Strings, 0.45f, 38), pad(Inst::Choir, 0.25f, 53, 67),
        melody(Inst::Piano, 0.55f, 50, 69, 0.25, 14, -0.1f)},
       0.6f,
       0.85,
       50});
  // Ending 1: bittersweet and warm, a way through.
  add({"End1BGM",
       24,
       76,
       4,
       67,
       Scale::Major,
       {"G", "D/F#", "Em", "C", "G/B", "Am7", "Dsus4 D", "G"},
       2,
       {arp(Inst::Piano, 0.5f, 55, "broken", 2, -0.2f), pad(Inst::Strings, 0.35f, 55, 71),
        bass(Inst::Bass, 0.45f, 31, "half"), melody(Inst::Flute, 0.55f, 71, 88, 0.45, 15, 0.15f)},
       0.45f,
       0.75,
       90});
  // Ending 2: reflective, a little heavier.
  add({"End2BGM",
       25,
       72,
       4,
       70,
       Scale::Major,
       {"Bb", "F/A", "Gm", "Eb", "Cm7", "F", "Dm7", "Gm", "Ebmaj7", "F", "Bb/D", "Gm", "Cm7", "F", "Bb", "Bb"},
       1,
       {arp(Inst::EPiano, 0.45f, 58, "up", 2, -0.2f), pad(Inst::Strings, 0.35f, 53, 70),
        bass(Inst::Bass, 0.42f, 34, "whole"), melody(Inst::Piano, 0.55f, 70, 87, 0.4, 16, 0.15f)},
       0.45f,
       0.8,
       0});
  // Ending 3: bright and open, the full band.
  add({"End3BGM",
       26,
       96,
       4,
       60,
       Scale::Major,
       {"C", "G/B", "Am", "F", "C", "F", "G", "C"},
       2,
       {drums(Drum::Kick, 0.55f, "x.......x......."), drums(Drum::Snare, 0.35f, "....x.......x..."),
        drums(Drum::Shaker, 0.35f, "o.o.o.o.o.o.o.o.", 0.3f), bass(Inst::Bass, 0.5f, 36, "octave", 2),
        arp(Inst::Pluck, 0.35f, 60, "up", 2, -0.3f), pad(Inst::Strings, 0.3f, 55, 72),
        melody(Inst::Brass, 0.4f, 67, 84, 0.5, 17, 0.1f)},
       0.35f,
       0.7,
       10});
  // Game over: somber and spare.
  add({"GameoverBGM",
       27,
       60,
       4,
       60,
       Scale::Minor,
       {"Cm", "Ab", "Fm", "G", "Cm", "Ab", "Fm6 G", "Cm"},
       1,
       {pad(Inst::Choir, 0.4f, 55, 70), bass(Inst::Bass, 0.45f, 31, "whole"),
        melody(Inst::Piano, 0.6f, 60, 79, 0.3, 18, -0.1f)},
       0.6f,
       0.85,
       10});
  // In a pinch: urgent, four on the floor, running strings.
  add({"PinchBGM",
       28,
       140,
       4,
       66,
       Scale::Harmonic,
       {"F#m", "D", "E", "C#7", "F#m", "A", "Bm", "C#7"},
       3,
       {drums(Drum::Kick, 0.6f, "x...x...x...x..."), drums(Drum::Snare, 0.4f, "....x.......x..."),
        drums(Drum::Hat, 0.3f, "xoxoxoxoxoxoxoxo", 0.3f), bass(Inst::Bass, 0.5f, 30, "pulse", 4),
        arp(Inst::Strings, 0.35f, 66, "updown", 4, -0.25f), from(melody(Inst::Brass, 0.4f, 66, 81, 0.5, 19), 8)},
       0.25f,
       0.5,
       100});
  // A worse pinch: faster, with stabs and timpani.
  add({"Pinch2BGM",
       29,
       152,
       4,
       67,
       Scale::Harmonic,
       {"Gm", "Gm", "Ab", "Ab", "Gm", "Gm", "F#dim", "D7"},
       3,
       {drums(Drum::Timpani, 0.5f, "x.......x......."), drums(Drum::Kick, 0.55f, "x..x..x.x..x..x."),
        drums(Drum::Snare, 0.4f, "....x.......x..."), drums(Drum::Hat, 0.28f, "xoxoxoxoxoxoxoxo", 0.3f),
        bass(Inst::Bass, 0.5f, 31, "pulse", 4), stab(Inst::Brass, 0.35f, 55, 70, "x..x..x...x..x.."),
        from(melody(Inst::Lead, 0.35f, 67, 82, 0.55, 20, -0.1f), 8)},
       0.25f,
       0.5,
       130});
  // Tension rising: the harmony climbs a semitone every two bars while the parts pile up.
  add({"TenUpBGM",
       30,
       120,
       4,
       60,
       Scale::Minor,
       {"Cm", "Cm",  "C#m", "C#m", "Dm", "Dm",  "D#m", "D#m", "Em", "Em",  "Fm",
        "Fm", "F#m", "F#m", "Gm",  "Gm", "G#m", "G#m", "Am",  "Am", "A#m", "A#m"},
       1,
       {bass(Inst::Strings, 0.5f, 43, "pulse", 2), bass(Inst::Bass, 0.45f, 31, "pulse", 2),
        from(arp(Inst::Pluck, 0.35f, 60, "up", 4, 0.25f), 4),
        from(drums(Drum::Hat, 0.3f, "o.o.o.o.o.o.o.o.", -0.3f), 6),
        from(drums(Drum::Kick, 0.55f, "x...x...x...x..."), 10), from(pad(Inst::Choir, 0.3f, 60, 75), 12),
        from(stab(Inst::Brass, 0.3f, 58, 73, "x.....x.....x..."), 14),
        from(drums(Drum::Swell, 0.35f, "........x......."), 12)},
       0.3f,
       0.6,
       0});
  // Tension held high: a pedal point that will not let go.
  add({"TenUp2BGM",
       31,
       132,
       4,
       62,
       Scale::Harmonic,
       {"Dm", "Bb/D", "Dm", "C/D", "Dm", "Eb/D", "Dm", "A7/C#"},
       3,
       {bass(Inst::Bass, 0.5f, 26, "pulse", 4), arp(Inst::Strings, 0.35f, 62, "updown", 4, -0.2f),
        drums(Drum::Tick, 0.35f, "x.x.x.x.x.x.x.x.", 0.3f), drums(Drum::Timpani, 0.45f, "x.......x......."),
        pad(Inst::Choir, 0.3f, 57, 72), from(melody(Inst::Brass, 0.35f, 62, 77, 0.35, 21), 8)},
       0.3f,
       0.6,
       90});
  // The morning of day four: a harp and a flute, with a shadow in the harmony.
  add({"Day4StartBGM",
       32,
       88,
       4,
       64,
       Scale::Minor,
       {"Em", "Cmaj7", "G", "D", "Em", "Am7", "Cmaj7", "B7"},
       2,
       {arp(Inst::Pluck, 0.45f, 52, "broken", 2, -0.25f), pad(Inst::Strings, 0.3f, 55, 71),
        bass(Inst::Bass, 0.42f, 28, "half"), melody(Inst::Flute, 0.55f, 67, 86, 0.4, 22, 0.2f)},
       0.45f,
       0.75,
       30});
  return s;
}

}  // namespace

// Turns each definition into an asset without rendering it, so listing the names stays cheap; the
// work happens when render is called. The assets keep the order of songs(), and the flag true
// marks them as music, where effectAssets passes false.
std::vector<AssetDef> musicAssets() {
  std::vector<AssetDef> out;
  // The list returned by songs() lives only until the loop ends, so the lambda must hold its own
  // copy of d. Capturing by reference would leave render pointing at a destroyed definition. The
  // copy also makes each asset independent: it can be moved, stored or rendered after this
  // function has returned.
  for (SongDef& d : songs()) out.push_back({d.name, true, [d] { return renderSong(d); }});
  return out;
}

// Music first, then effects, each in the order of its own list. A caller that needs just one kind
// can call that function directly or test the music flag.
std::vector<AssetDef> allAssets() {
  std::vector<AssetDef> all = musicAssets();
  // effectAssets() returns a temporary that the loop keeps alive, so its entries can be moved
  // from; this saves copying each name and the function object that carries its recipe. The
  // entries are left empty but are destroyed right after the loop.
  for (AssetDef& e : effectAssets()) all.push_back(std::move(e));
  return all;
}

}  // namespace sg
