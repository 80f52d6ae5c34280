#include "engine/audio/audio.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& backendSlot() {
  static std::unique_ptr<AudioBackend> slot = std::make_unique<HeadlessAudio>();
  return slot;
}

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Walks the RIFF chunks; fills format fields and returns the data chunk's offset and size.
bool parseWav(const std::vector<unsigned char>& b, SoundClip& clip, size_t* dataOffset, size_t* dataSize,
              std::string* error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    *error = clip.file.string() + ": not a WAV file";
    return false;
  }
  int bits = 0;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = le32(&b[at + 4]);
    const size_t body = at + 8;
    // The data chunk may run past what was read: its header is all a length needs.
    const bool isData = std::memcmp(&b[at], "data", 4) == 0;
    if (!isData && body + size > b.size()) break;
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
      clip.channels = le16(&b[body + 2]);
      clip.sampleRate = static_cast<int>(le32(&b[body + 4]));
      bits = le16(&b[body + 14]);
      haveFormat = le16(&b[body]) == 1;  // PCM
    } else if (isData) {
      if (!haveFormat || bits != 16 || clip.channels <= 0 || clip.sampleRate <= 0) {
        *error = clip.file.string() + ": only 16-bit PCM WAV is supported";
        return false;
      }
      *dataOffset = body;
      *dataSize = size;
      const auto frames = size / 2 / clip.channels;  // whole 16-bit frames
      clip.length = static_cast<float>(frames) / static_cast<float>(clip.sampleRate);
      return true;
    }
    at = body + size + (size & 1);
  }
  *error = clip.file.string() + ": no audio data";
  return false;
}

bool readBytes(const std::filesystem::path& file, std::vector<unsigned char>* out, size_t limit) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  out->resize(ec ? limit : std::min<size_t>(limit, size));
  in.read(reinterpret_cast<char*>(out->data()), static_cast<std::streamsize>(limit));
  out->resize(static_cast<size_t>(in.gcount()));
  return true;
}

// A loaded clip, handed out again while its file stays as it was: the typed dialogue plays a
// sound at every letter, and looking the file up and reading its header each time cost a dozen
// allocations and two system calls a letter. A file rewritten since (another size or time) is
// loaded afresh, so a clip is still whatever the resource folder holds.
struct KeptClip {
  unsigned long roots = 0;  // Resources::RootsMoved() when it was found
  std::filesystem::path file;
  off_t size = 0;
  timespec modified{};
  std::shared_ptr<SoundClip> clip;

  bool fileUnchanged() const {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && st.st_size == size && st.st_mtim.tv_sec == modified.tv_sec &&
           st.st_mtim.tv_nsec == modified.tv_nsec;
  }
};

std::mutex keptClipsLock;  // scenes may be built off the main thread

std::unordered_map<std::string, KeptClip>& keptClips() {
  static std::unordered_map<std::string, KeptClip> clips;
  return clips;
}

std::shared_ptr<SoundClip> readSoundClip(const std::string& resourcePath, const std::filesystem::path& file) {
  auto clip = std::make_shared<SoundClip>();
  clip->name = resourcePath;
  clip->file = file;
  // The header is enough to know the clip; samples are read only by a back end that plays them.
  std::vector<unsigned char> head;
  if (!readBytes(file, &head, 4096)) return nullptr;
  size_t offset = 0, size = 0;
  std::string error;
  if (!parseWav(head, *clip, &offset, &size, &error)) {
    // Chunks before the audio data can be long (metadata): then the whole file is needed.
    std::vector<unsigned char> all;
    if (!readBytes(file, &all, 64u << 20) || !parseWav(all, *clip, &offset, &size, &error)) return nullptr;
  }
  return clip;
}

}  // namespace

AudioBackend& Audio() { return *backendSlot(); }
void SetAudioBackend(std::unique_ptr<AudioBackend> backend) { backendSlot() = std::move(backend); }
HeadlessAudio* HeadlessAudioRecorder() { return dynamic_cast<HeadlessAudio*>(backendSlot().get()); }

std::shared_ptr<SoundClip> LoadSoundClip(const std::string& resourcePath) {
  std::lock_guard<std::mutex> hold(keptClipsLock);
  auto& kept = keptClips();
  if (auto it = kept.find(resourcePath); it != kept.end()) {
    if (it->second.roots == Resources::RootsMoved() && it->second.fileUnchanged()) return it->second.clip;
    kept.erase(it);
  }
  auto file = Resources::Find(resourcePath, {".wav"});
  if (!file) return nullptr;
  struct stat st {};
  if (::stat(file->c_str(), &st) != 0) return nullptr;
  auto clip = readSoundClip(resourcePath, *file);
  if (clip) kept[resourcePath] = KeptClip{Resources::RootsMoved(), *file, st.st_size, st.st_mtim, clip};
  return clip;
}

bool ReadAudioSamples(SoundClip& clip, std::string* error) {
  std::vector<unsigned char> all;
  if (!readBytes(clip.file, &all, 64u << 20)) {
    *error = clip.file.string() + ": cannot read";
    return false;
  }
  size_t offset = 0, size = 0;
  if (!parseWav(all, clip, &offset, &size, error)) return false;
  if (offset + size > all.size()) {
    *error = clip.file.string() + ": the audio data is cut short";
    return false;
  }
  clip.samples.resize(size / 2);
  for (size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] = static_cast<int16_t>(le16(&all[offset + i * 2]));
  return true;
}

// --- headless back end ----------------------------------------------------------------------

void HeadlessAudio::play(SoundSource& source) {
  plays_.push_back({source.clip ? source.clip->name : "", source.volume, source.enabled() && !source.mute, source.loop,
                    source.node().path()});
  forget(source);
  if (source.clip && source.isShownAndEnabled()) {
    const double now = Engine::current() ? Engine::current()->clock().preciseUnscaledTime : 0;
    playing_.push_back({&source, source.loop ? 1e300 : now + source.clip->length});
  }
}

void HeadlessAudio::stop(SoundSource& source) { forget(source); }

bool HeadlessAudio::isPlaying(const SoundSource& source) const {
  const double now = Engine::current() ? Engine::current()->clock().preciseUnscaledTime : 0;
  return std::any_of(playing_.begin(), playing_.end(),
                     [&](const Playing& p) { return p.source == &source && now < p.endsAt; });
}

void HeadlessAudio::forget(SoundSource& source) {
  playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.source == &source; }),
                 playing_.end());
}

std::vector<PlayRecord> HeadlessAudio::takePlays() {
  std::vector<PlayRecord> out(plays_.begin() + static_cast<long>(taken_), plays_.end());
  taken_ = plays_.size();
  return out;
}

// --- the component --------------------------------------------------------------------------

KEL_DEFINE_TYPE(SoundSource)

void SoundSource::Reflect(TypeBuilder<SoundSource>& r) {
  r.KEL_FIELD(clip).KEL_FIELD(volume).KEL_FIELD(loop).KEL_FIELD(playOnCreate).KEL_FIELD(mute).KEL_METHOD(Play).KEL_METHOD(Stop);
}

void SoundSource::Play() { Audio().play(*this); }
void SoundSource::Stop() { Audio().stop(*this); }
bool SoundSource::isPlaying() const { return Audio().isPlaying(*this); }

void SoundSource::setVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  Audio().update(*this);
}

void SoundSource::setClip(std::shared_ptr<SoundClip> c) {
  clip = std::move(c);
  Audio().update(*this);
}

void SoundSource::OnCreate() {}

void SoundSource::OnEnabled() {
  // An output switched back on resumes what it was playing (the music keeps its place).
  if (playOnCreate && clip && !isPlaying()) Play();
  Audio().update(*this);
}

void SoundSource::OnDisabled() { Audio().update(*this); }

void SoundSource::OnRemoved() { Audio().forget(*this); }

}  // namespace engine
