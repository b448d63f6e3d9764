#pragma once
// A script host for commands that never ask it anything: no files, no
// world and no screen, as the arcade's own interpreter will have.
#include "platform/clock.h"
#include "platform/random.h"
#include "script/script_host.h"

namespace velora::testing {

class NoHost : public ScriptHost {
 public:
  bool ScriptExists(const std::string&, const char*) const override { return false; }
  void LoadPlainScript(const std::string&) override {}
  std::string ResolveAlias(const std::string& request) const override { return request; }
  Clock& ScriptClock() override { return clock; }
  RandomSource& ScriptRandom() override { return random; }
  NullMessagePump pump;
  ManualClock clock{pump};
  RandomSource random{1};
};

// The other parts a game may have, as plain as they come: text kept as it
// is and shown nowhere, the scene's mode, no object files, nothing pressed.
class PlainParts : public TextHost, public ObjectHost, public InputHost {
 public:
  DisplayMode CurrentDisplayMode() const override { return DisplayMode::kScene; }
  std::string MarkersReplaced(const std::string& text, bool) const override { return text; }
  std::optional<std::string> LinkMarkup(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void ShowParagraph(const std::string&) override {}
  void ReloadObjects(const std::string&) override {}
  std::string TakePressedName() override { return ""; }
};

}  // namespace velora::testing
