#pragma once
// Measurements the sound tests make on rendered audio. Times are in seconds.
#include "synth.h"

namespace sfx::probe {

double peak(const Audio& audio);
double rms(const Audio& audio);
// Time from the first to the last sample louder than `fraction` of the peak.
double audibleSeconds(const Audio& audio, double fraction = 0.05);
// Strongest frequency between `lowHz` and `highHz` in the Hann-windowed span [from, to).
double dominantFrequency(const Audio& audio, double from, double to, double lowHz = 40.0, double highHz = 5000.0);
// Power-weighted mean frequency of the span, up to 10 kHz.
double spectralCentroid(const Audio& audio, double from, double to);

}  // namespace sfx::probe
