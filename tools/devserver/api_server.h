#pragma once

#include "account_service.h"
#include "options.h"
#include "sync_service.h"

#include <functional>
#include <memory>
#include <mutex>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace tallyn {
class Clock;
}

namespace tallyn::devserver {

class Database;

// The account API under "/api/v1" over cpp-httplib: JSON bodies, bearer
// access tokens, errors as {"error": {"code", "message", "devCode"}}.
// Requests are served on the library's threads, one at a time.
class ApiServer {
public:
    ApiServer(const Options &options, Database &db, const Clock &clock);
    ~ApiServer();

    // Binds the listening socket and answers the port (useful with port 0).
    // Throws std::runtime_error when the socket or the TLS files fail.
    int bind();
    // Serves until stop() is called.
    bool run();
    void stop();

private:
    enum class Access { open, bearer };
    struct Call;
    using Handler = std::function<void(Call &)>;

    void route(const char *method, const char *path, Access access, qsizetype bodyLimit, Handler handler);
    void serve(const httplib::Request &request, httplib::Response &response, Access access, qsizetype bodyLimit,
        const Handler &handler);
    void addRoutes();

    Options m_options;
    std::unique_ptr<httplib::Server> m_http;
    std::mutex m_mutex;
    AccountService m_accounts;
    SyncService m_sync;
};

} // namespace tallyn::devserver
