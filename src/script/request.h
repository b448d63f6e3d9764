#pragma once
// Request strings: a script name, optionally followed by "&Prm=", "&Prx=",
// "&Pry=", "&Ptx=" and "&Pty=" parameters.
#include <string>

namespace velora {

struct RequestParameters {
  std::string prm, prx, pry;
  std::string ptx, pty;  // register numbers that receive the last press position
};

// The name before the first "&"; the parameters found after it are stored,
// the first of each marker counting. Other text after "&" is ignored.
std::string TakeRequestParameters(const std::string& request, RequestParameters& params);

}  // namespace velora
