// sfxgen RECIPE.json OUT.wav: renders one sound recipe to a 16-bit mono WAV file.
#include <cstdio>
#include <exception>

#include "recipe_reader.h"
#include "synth.h"
#include "wav.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sfxgen RECIPE.json OUT.wav\n");
    return 2;
  }
  try {
    const sfx::Audio audio = sfx::render(sfx::loadRecipe(argv[1]));
    sfx::writeFileAtomically(argv[2], sfx::encodeWav(sfx::toPcm16(audio), audio.sampleRate));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sfxgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
