/*
 * Turns note text into timed copies of an instrument. parseNotes cuts the text into tokens, and
 * parseToken makes each one a NoteEvent, resolving pitches through noteFrequency. expandVoice then
 * lays the events end to end and emits a layer per sounding pitch. Nothing is kept between calls.
 */
#include "sequencer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace sfx {

namespace {

std::invalid_argument badToken(std::string_view token, const std::string& why) {
  return std::invalid_argument("note '" + std::string(token) + "': " + why);
}

double parseBeats(std::string_view token, std::string_view text) {
  double beats = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), beats);
  // The end check rejects trailing text such as "1x", and the negated comparison also rejects NaN,
  // which from_chars can parse.
  if (error != std::errc() || end != text.data() + text.size() || !(beats > 0.0) || beats > 1000.0)
    throw badToken(token, "the length in beats must be a number above 0 and at most 1000");
  return beats;
}

NoteEvent parseToken(std::string_view token) {
  const auto colon = token.find(':');
  if (colon == std::string_view::npos) throw badToken(token, "expected NAME:BEATS");
  NoteEvent event;
  event.beats = parseBeats(token, token.substr(colon + 1));
  const std::string_view pitch = token.substr(0, colon);
  // A rest leaves freqs empty and hit false, so in expandVoice it only moves time forward.
  if (pitch == "-") return event;
  if (pitch == "x") {
    event.hit = true;
    return event;
  }
  std::size_t from = 0;
  while (from <= pitch.size()) {
    // With no further '+', npos is clamped to the size, so the last name runs to the end and
    // `from` then ends the loop. Because the loop uses <=, the empty name in "C4+" still reaches
    // noteFrequency and is refused.
    const auto plus = std::min(pitch.find('+', from), pitch.size());
    try {
      event.freqs.push_back(noteFrequency(pitch.substr(from, plus - from)));
    } catch (const std::invalid_argument& e) {
      throw badToken(token, e.what());
    }
    from = plus + 1;
  }
  return event;
}

}  // namespace

double noteFrequency(std::string_view name) {
  // Semitones above C, since octave numbers change at C, not A.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const std::string what = "'" + std::string(name) + "' is not a note such as C4, F#3 or Bb2";
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument(what);
  int semitone = kSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  int octave = 0;
  const auto [end, error] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
  if (i >= name.size() || error != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 9)
    throw std::invalid_argument(what);
  // A4 gives 12 * 5 + 9 = 69, hence 440 Hz. Accidentals may cross the octave: Cb4 gives 59, the
  // same as B3.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<NoteEvent> parseNotes(std::string_view text) {
  std::vector<NoteEvent> events;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '|') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' && text[end] != '|') ++end;
    events.push_back(parseToken(text.substr(i, end - i)));
    i = end;
  }
  if (events.empty()) throw std::invalid_argument("there are no notes");
  return events;
}

double voiceBeats(const Voice& voice) {
  double beats = 0.0;
  for (const NoteEvent& e : voice.notes) beats += e.beats;
  return beats * voice.repeat;
}

std::vector<Layer> expandVoice(const Voice& voice, double tempo) {
  const double secondsPerBeat = 60.0 / tempo;
  const Layer& instrument = voice.instrument;
  // An instrument going from 400 to 200 has a bend of 0.5, so a note at 440 ends at 220. The test
  // avoids dividing by zero.
  const double bend = instrument.freq > 0.0 ? instrument.freqEnd / instrument.freq : 1.0;
  std::vector<Layer> layers;
  double beat = 0.0;
  for (int pass = 0; pass < voice.repeat; ++pass) {
    for (const NoteEvent& event : voice.notes) {
      Layer note = instrument;
      note.start = beat * secondsPerBeat;
      // Legato shortens the gate, not the spacing: at tempo 120 and legato 0.9, one-beat notes
      // start every 0.5 s and are held for 0.45 s.
      note.length = event.beats * voice.legato * secondsPerBeat;
      if (event.hit) {
        layers.push_back(note);
      }
      for (double freq : event.freqs) {
        note.freq = freq;
        note.freqEnd = freq * bend;
        layers.push_back(note);
      }
      beat += event.beats;
    }
  }
  return layers;
}

}  // namespace sfx
