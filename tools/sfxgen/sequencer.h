#pragma once
// The music side of a recipe: a tempo and voices, each an instrument (a layer without timing) and
// a line of notes. Notes are written `NAME:BEATS`, for example
//   "C4:1 E4+G4:0.5 -:0.5 x:1 |"
// where `+` joins a chord, `-` is a rest, `x` strikes the instrument at its own pitch (drums),
// and `|` marks a bar for the reader only.
#include <string_view>
#include <vector>

#include "recipe.h"

namespace sfx {

struct NoteEvent {
  std::vector<double> freqs;  // empty for a rest
  bool hit = false;           // `x`: play the instrument's own pitch
  double beats = 0.0;
};

struct Voice {
  Layer instrument;  // start and length come from the notes
  std::vector<NoteEvent> notes;
  int repeat = 1;
  double legato = 0.9;  // share of each note's time the gate stays open
};

// Hz of a note name such as "A4", "F#3" or "Bb2". Throws std::invalid_argument.
double noteFrequency(std::string_view name);

// Throws std::invalid_argument naming the offending token.
std::vector<NoteEvent> parseNotes(std::string_view text);

double voiceBeats(const Voice& voice);

// One layer per sounding note, starting at time zero. Pitched instruments keep the ratio of their
// own freq_end to freq, so a bend written on the instrument applies to every note.
std::vector<Layer> expandVoice(const Voice& voice, double tempo);

}  // namespace sfx
