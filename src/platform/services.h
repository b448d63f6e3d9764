#pragma once
// The platform services the application owns and hands to the parts that
// need them. Tests hand in the null ones.
#include <string>

namespace velora {

class Audio;
class BrowserMaker;
class Clock;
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
};

}  // namespace velora
