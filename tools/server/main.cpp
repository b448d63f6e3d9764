// velora-server: hosts games for the player's --server option.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "game_server.h"
#include "notes_store.h"
#include "server_options.h"

namespace {

// The database may come after the server, as under a supervisor: the server
// serves anyway, and says why notes are refused meanwhile.
void TellWhetherTheNotesStoreAnswers(velora::server::NotesStore& notes) {
  try {
    notes.Count("", "");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velora-server: notes are refused until their store answers: %s\n",
                 error.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto options =
      velora::server::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::fputs(velora::server::kUsage, stderr);
    return 2;
  }
  try {
    const auto notes = velora::server::OpenNotesStore(options->notes);
    velora::server::GameServer server(options->games, *notes);
    if (!server.Bind(options->host, options->port)) {
      std::fprintf(stderr, "velora-server: cannot listen on %s:%d\n", options->host.c_str(),
                   options->port);
      return 1;
    }
    std::printf("velora-server: serving %s on http://%s:%d/\n", options->games.c_str(),
                options->host.c_str(), options->port);
    std::fflush(stdout);
    TellWhetherTheNotesStoreAnswers(*notes);
    return server.Serve() ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velora-server: %s\n", error.what());
    return 1;
  }
}
