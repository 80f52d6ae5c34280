/*
 * Follows a voice from text to timed sound layers: single note names become pitches, a note line
 * becomes events, and expandVoice lays the events out in seconds. Malformed text is expected to
 * throw std::invalid_argument at the first two stages.
 */
#include "sequencer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sfx {
namespace {

TEST(Sequencer, NoteNamesGiveEqualTemperedPitches) {
  const std::pair<const char*, double> cases[] = {{"A4", 440.0},    {"C4", 261.626}, {"F#3", 184.997},
                                                  {"Bb2", 116.541}, {"C0", 16.352},  {"B8", 7902.13}};
  for (const auto& [name, hz] : cases) EXPECT_NEAR(noteFrequency(name), hz, 0.01) << name;
  for (const char* bad : {"H4", "C", "c4", "C#", "C10", "Cx4", "C4b", ""})
    EXPECT_THROW(noteFrequency(bad), std::invalid_argument) << "'" << bad << "'";
}

TEST(Sequencer, NoteLineReadsChordsRestsHitsAndBarLines) {
  // Yields one event per token, with a chord as a single event; bar lines, double spaces and the
  // newline only separate.
  const std::vector<NoteEvent> notes = parseNotes("C4:1 | E4+G4:0.5  -:0.5\nx:2 |");
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0].freqs.size(), 1u);
  EXPECT_EQ(notes[1].freqs.size(), 2u);
  EXPECT_DOUBLE_EQ(notes[1].beats, 0.5);
  EXPECT_TRUE(notes[2].freqs.empty());
  EXPECT_FALSE(notes[2].hit);
  EXPECT_TRUE(notes[3].hit);
  EXPECT_DOUBLE_EQ(notes[3].beats, 2.0);
}

TEST(Sequencer, BadNoteTokensAreNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"C4", "note 'C4': expected NAME:BEATS"},
      {"C4:1 D4:0", "note 'D4:0': the length in beats"},
      {"C4:-1", "note 'C4:-1': the length in beats"},
      {"C4:1x", "note 'C4:1x': the length in beats"},
      {"C4+:1", "note 'C4+:1': '' is not a note"},
      {"Q4:1", "note 'Q4:1': 'Q4' is not a note"},
      {" | ", "there are no notes"},
  };
  for (const auto& [line, message] : cases) {
    try {
      parseNotes(line);
      ADD_FAILURE() << "accepted '" << line << "'";
    } catch (const std::invalid_argument& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(message)) << line;
    }
  }
}

TEST(Sequencer, VoiceBecomesTimedLayersThatKeepTheInstrumentsBend) {
  Voice voice;
  voice.instrument.wave = Wave::Saw;
  voice.instrument.freq = 100.0;
  voice.instrument.freqEnd = 50.0;  // every note drops an octave
  voice.notes = parseNotes("A4:1 -:1 C4+E4:2");
  voice.repeat = 2;
  voice.legato = 0.5;
  EXPECT_DOUBLE_EQ(voiceBeats(voice), 8.0);

  const std::vector<Layer> layers = expandVoice(voice, 120.0);  // half a second per beat
  ASSERT_EQ(layers.size(), 6u);
  // One pass is 1 + 1 + 2 = 4 beats, or 2 seconds, so the repeat starts at 2.0. The rest takes
  // time but gives no layer, and the chord gives two, hence 3 layers a pass. Legato 0.5 halves
  // each length: 1 beat is 0.5 s and sounds for 0.25 s.
  const double starts[] = {0.0, 1.0, 1.0, 2.0, 3.0, 3.0};
  const double lengths[] = {0.25, 0.5, 0.5, 0.25, 0.5, 0.5};
  for (std::size_t i = 0; i < layers.size(); ++i) {
    EXPECT_DOUBLE_EQ(layers[i].start, starts[i]) << i;
    EXPECT_DOUBLE_EQ(layers[i].length, lengths[i]) << i;
    // The bend is kept as the ratio 50 / 100, not as a fixed end pitch, so A4 ends at 220 Hz.
    EXPECT_DOUBLE_EQ(layers[i].freqEnd, layers[i].freq / 2) << i;
  }
  EXPECT_NEAR(layers[0].freq, 440.0, 1e-9);
}

}  // namespace
}  // namespace sfx
