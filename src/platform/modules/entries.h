#pragma once
// The entries of the back ends built as shared modules beside the program.
// A module links SDL, libcurl or Qt WebEngine and none of the program's code; the program
// loads it on first use, so that a game which never plays a sound or goes on
// line never loads those libraries.
#include <functional>
#include <string>

class QWidget;

namespace velora {

class Audio;
class Browser;
class Http;

inline constexpr char kAudioModule[] = "libvelora_audio_mixer.so";
inline constexpr char kHttpModule[] = "libvelora_http_curl.so";
inline constexpr char kBrowserModule[] = "libvelora_browser_webengine.so";

// What the audio module needs of the program.
struct AudioModuleHost {
  // Says once, in a line, why there is no sound.
  std::function<void(const std::string&)> report;
  // Handles pending events and waits a few milliseconds; false, without
  // waiting, once the program is quitting.
  std::function<bool()> wait_a_moment;
};

}  // namespace velora

// Each returns a new back end, owned by the caller.
extern "C" {
velora::Audio* velora_make_mixer_audio(const velora::AudioModuleHost& host);
// `ca_file`: a PEM file of authorities trusted in place of the system's bundle;
// empty: the bundle.
velora::Http* velora_make_curl_http(const char* ca_file);
// A browser inside `parent` whose texts and addresses are UTF-8.
velora::Browser* velora_make_webengine_browser(QWidget* parent);
}
