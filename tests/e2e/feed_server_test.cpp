// The local feed and tracking service with the game binary: the game's first start, answered as thirteen or older,
// reaches it with a device description it can decrypt and one ping, and shows the banner it answers with.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/run_process.h"

// Runs the feed server as a child process and the headless game against it, then checks both
// sides: the game's state from its dump and the requests from the server's log. The order matters:
// a port is picked, the server starts with its output sent to the log, the test waits for its
// start-up line, and the scripted game runs to its end. The server is then stopped and reaped
// before the log is searched.
extern char** environ;

namespace game::testing {
namespace {

const std::string kServer = FAIRWAY_FEED_SERVER_BINARY;

// A file that cannot be opened gives an empty string, so the start-up loop can poll for the log
// before the server has created it.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A port nothing listens on right now.
int FreePort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which asks the system to choose an unused one; getsockname then reads
  // back the choice and ntohs puts it in host byte order.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  return ntohs(address.sin_port);
}

TEST(FeedServer, Help_SaysHowToPointTheGameAtIt) {
  const ProcessResult help = RunProcess(kServer + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--set feed.base_url=http://127.0.0.1:"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("--set tracking.base_url="), std::string::npos) << help.output;
}

TEST(FeedServer, Game_ReachesItOnceAnsweredAndShowsItsBanner) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_e2e_feed_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string port = std::to_string(FreePort());
  const std::string log = (folder / "server.log").string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> arguments{kServer, "--port", port, "--action", "normal"};
  std::vector<char*> argv;
  // The pointers lead into the strings of `arguments`, so that vector must stay unchanged until
  // the spawn; the null pushed last marks the end of the list.
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t server = 0;
  ASSERT_EQ(posix_spawn(&server, kServer.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // Waits at most 200 x 10 ms, about two seconds, for the line that says the server is up.
  for (int i = 0; i < 200 && ReadAll(log).find("feed-server on") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  std::ofstream(folder / "run.script") << "frames 10\nkey return\nframes 20\nseconds 0.5\n"
                                          "call UIController DisplayUIGame\nframes 30\n"
                                          "dump AdController AdController\n";
  const std::string base = "http://127.0.0.1:" + port;
  const ProcessResult game = RunProcess(
      std::string(FAIRWAY_GAME_BINARY) + " --headless --data-dir " + (folder / "data").string() + " --scene " +
      FAIRWAY_SOURCE_DIR + "/assets/scenes/Game.json --set feed.base_url=" + base + " --set tracking.base_url=" + base +
      " --set network.reachable=true" + " --script " + (folder / "run.script").string() + " 2>/dev/null");
  ::kill(server, SIGTERM);
  int status = 0;
  ::waitpid(server, &status, 0);
  // Asserted only once the server has been reaped, because a fatal failure leaves the test at once
  // and would otherwise leave the child running.
  ASSERT_EQ(game.status, 0) << game.output;
  EXPECT_NE(game.output.find("\"CustomAdDisplaying\":true"), std::string::npos) << game.output;
  const std::string heard = ReadAll(log);
  EXPECT_NE(heard.find("feed: p=u size=320x50 type=1"), std::string::npos) << heard;
  EXPECT_NE(heard.find("product fairway frenzy"), std::string::npos) << heard;
  EXPECT_NE(heard.find("token matches, project 4217"), std::string::npos) << heard;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::testing
