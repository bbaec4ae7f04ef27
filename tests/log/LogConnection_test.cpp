#include "log/LogConnection.h"
#include "log/MarkingLog.h"

#ifdef KORVEX_LOG_POSTGRESQL
#include "support/PgServer.h"
#endif

#include <gtest/gtest.h>

using namespace korvex::log;

namespace {

TEST(LogConnection, PasswordsInTheUrlAreFound) {
    const std::pair<const char*, bool> cases[] = {
        {"postgresql://korvex@server/korvex", false},
        {"postgresql://server/korvex?sslmode=require", false},
        {"postgresql://korvex:geheim@server/korvex", true},
        {"postgres://korvex:@server:5432/korvex", true},
        {"postgresql://korvex@server/korvex?sslmode=require&password=geheim", true},
        {"postgresql://korvex@server/korvex?password=geheim", true},
        {"postgresql://[::1]:5432/korvex", false},
        {"postgresql://korvex@[::1]:5432/korvex?application_name=a:b", false},
    };
    for (const auto& [url, holds] : cases)
        EXPECT_EQ(UrlHoldsPassword(url), holds) << url;
}

#ifdef KORVEX_LOG_POSTGRESQL
TEST(LogConnection, TellsTheServerVersionAndWhetherAKorvexLogIsThere) {
    KORVEX_PG_SERVER_OR_SKIP(server);
    const TConnectionCheck empty = CheckConnection(server->Url());
    EXPECT_TRUE(empty.Reached) << empty.Problem;
    EXPECT_FALSE(empty.KorvexSchema);
    EXPECT_GE(std::stoi(empty.ServerVersion), 10) << empty.ServerVersion;
    { TMarkingLog created{std::filesystem::path(server->Url())}; }
    EXPECT_TRUE(CheckConnection(server->Url()).KorvexSchema);
    // A server that is not there is named in the answer.
    const std::string gone = "postgresql:///korvex?host=" + server->Host() + "&port=1";
    const TConnectionCheck failed = CheckConnection(gone);
    EXPECT_FALSE(failed.Reached);
    EXPECT_NE(failed.Problem.find(server->Host()), std::string::npos) << failed.Problem;
}
#endif

} // namespace
