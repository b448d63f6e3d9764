// The server's command line, as an operator or a service file writes it.
#include "server_options.h"

#include <gtest/gtest.h>

namespace velora::server {
namespace {

TEST(ServerOptions, TakesAWholePortNumberOnly) {
  // Each case pairs a --port value with the port expected, or nullopt where ParseOptions must
  // refuse the line. 4294967376 is 2^32 + 80, so a parser that wrapped it in 32 bits would wrongly
  // yield 80.
  const struct {
    std::string port;
    std::optional<int> taken;
  } cases[] = {
      {"8080", 8080}, {"1", 1},     {"65535", 65535},   {"80x", {}}, {"0", {}},
      {"65536", {}},  {"-80", {}},  {"+80", {}},        {" 80", {}}, {"80 ", {}},
      {"", {}},       {"0x50", {}}, {"4294967376", {}}, {"8e1", {}}, {"80.0", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("--port '" + c.port + "'");
    const auto options = ParseOptions({"games", "--port", c.port});
    // A refused line yields no options, which compares as nullopt.
    EXPECT_EQ(options ? std::optional(options->port) : std::nullopt, c.taken);
  }
}

TEST(ServerOptions, NeedsTheGamesFolderAndValuesForItsOptions) {
  const auto options = ParseOptions({"--notes", "n.sqlite", "games", "--host", "127.0.0.1"});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->games, "games");
  EXPECT_EQ(options->host, "127.0.0.1");
  EXPECT_EQ(options->notes, "n.sqlite");
  // 8080 is the port when --port is absent.
  EXPECT_EQ(options->port, 8080);
  // These are refused: no arguments, no games folder, --port with no value, a second positional
  // argument and an unknown option.
  const std::vector<std::string> refused[] = {
      {}, {"--port", "8080"}, {"games", "--port"}, {"games", "other"}, {"games", "--verbose"},
  };
  for (const auto& args : refused) EXPECT_FALSE(ParseOptions(args));
}

}  // namespace
}  // namespace velora::server
