#pragma once

#include "account_service.h"
#include "options.h"
#include "sync_service.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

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
// Requests are served on several threads at once (see guarded_server.h); each
// is admitted before its body is read: a known route, no compressed body, a
// live token where the route needs one, and a body within the route's limit.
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
    struct Rule {
        Access access;
        qsizetype bodyLimit;
    };

    void route(const char *method, const char *path, Access access, qsizetype bodyLimit, Handler handler);
    // Decides on a request once its headers are read; answers a refusal
    // itself (true) or lets the route's handler read the body (false).
    bool admit(const httplib::Request &request, httplib::Response &response);
    void serve(const httplib::Request &request, httplib::Response &response, Access access, const Handler &handler);
    void addRoutes();

    Options m_options;
    Database &m_db;
    std::unique_ptr<httplib::Server> m_http;
    // "METHOD /api/v1/path" to the route's rule.
    std::map<std::string, Rule> m_rules;
    AccountService m_accounts;
    SyncService m_sync;
};

} // namespace tallyn::devserver
