/*
 * Splits a request at its first "&". Each known marker's text runs from after the marker up to the
 * next "&" or the end.
 */
#include "script/request.h"

namespace velora {
namespace {

void Take(const std::string& tail, const char* marker, std::string& into) {
  const size_t at = tail.find(marker);
  if (at == std::string::npos) return;
  const size_t start = at + std::char_traits<char>::length(marker);
  // With no later "&", find returns npos, the length wraps huge, and substr takes the rest of the
  // tail.
  into = tail.substr(start, tail.find('&', start) - start);
}

}  // namespace

std::string TakeRequestParameters(const std::string& request, RequestParameters& params) {
  const size_t amp = request.find('&');
  if (amp == std::string::npos) return request;
  const std::string tail = request.substr(amp);
  Take(tail, "&Prm=", params.prm);
  Take(tail, "&Prx=", params.prx);
  Take(tail, "&Pry=", params.pry);
  Take(tail, "&Ptx=", params.ptx);
  Take(tail, "&Pty=", params.pty);
  return request.substr(0, amp);
}

}  // namespace velora
