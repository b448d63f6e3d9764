#pragma once
// The platform services the application owns and hands to the parts that
// need them. Tests hand in the null ones.
#include <string>

#include "platform/clock.h"

namespace velora {

class Audio;
class BrowserMaker;
class Http;
class IdleDriver;
class PointerPosition;
class RandomSource;

struct Services {
  Clock& clock;
  Audio& audio;
  Http& http;
  IdleDriver& idle;
  BrowserMaker& browsers;
  PointerPosition& pointer;
  RandomSource& random;
  std::string game_server;  // base address, ending in "/"; empty: none
  // The message loop the clock waits through.
  MessagePump& pump() const { return clock.Messages(); }
};

}  // namespace velora
