// How a PostgreSQL connection string, URI or service name reaches libpq, and the bounds added.
#include <libpq-fe.h>

#include <QRegularExpression>
#include <QUrl>

#include "support/scratch_database.h"
#include "history/sql_connection.h"

namespace torbex::history {
namespace {

using namespace Qt::Literals::StringLiterals;

// A URI reaches the server as libpq reads it. A ';', which Qt's driver turns into a space, is
// refused rather than sent changed.
TEST(PostgresConnection, UriRefusedOrSemicolonChanged) {
    testing::ScratchDatabase db(testing::Backend::Postgres);
    ASSERT_TRUE(db.problem.isEmpty()) << db.problem.toStdString();
    const QString socket = QRegularExpression(u"host=(\\S+)"_s).match(db.server).captured(1);
    const QString uri = u"postgres@"_s + QString::fromLatin1(QUrl::toPercentEncoding(socket)) +
                        u":5432/postgres?options=-csearch_path%3D"_s + db.schema;
    for (const QString& scheme : {u"postgresql://"_s, u"postgres://"_s}) {
        const DatabaseTarget target = DatabaseTarget::fromText(scheme + uri);
        EXPECT_EQ(target.kind, DatabaseTarget::Kind::Postgres);
        auto store = HistoryStore::open(target);
        ASSERT_TRUE(store.ok()) << store.error().toStdString();
        EXPECT_TRUE(store.value()->recordTests(u"TB1"_s, std::vector{testing::make({})}).ok());
    }
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM tests"_s).toInt(), 1);  // the scratch schema's
    for (const QString& text : {db.target.location + u" application_name='a;b'"_s,
                                u"postgres://"_s + uri + u"&application_name=a%3Bb"_s}) {
        const QString refused = testing::refusal(DatabaseTarget::fromText(text));
        EXPECT_TRUE(refused.contains(u"';'")) << refused.toStdString();
    }
}

using Values = std::map<std::string, std::string>;

// The values libpq reads from a connection string or URI, or its complaint as "error".
Values libpqReads(const QString& text) {
    char* error = nullptr;
    PQconninfoOption* const options = PQconninfoParse(text.toUtf8().constData(), &error);
    Values values;
    for (PQconninfoOption* option = options; option && option->keyword; ++option)
        if (option->val) values[option->keyword] = option->val;
    if (!options) values["error"] = error ? error : "";
    PQconninfoFree(options);
    PQfreemem(error);
    return values;
}

TEST(PostgresConnection, UriReadOtherwiseThanLibpqOrBoundsOverrideTheUsers) {
    for (const char* uri :
         {"postgresql://", "postgresql://h", "postgresql://%2Fvar%2Frun%2Fpostgresql/torbex",
          "postgres://u:p%40s'\\s@db.example:5433/torbex?sslmode=require&application_name=x%20y",
          "postgresql://u@h1,h2:5433,[::1]:5434/d?ssl=true", "postgresql://:pw@/d?port=1&dbname=e",
          "postgresql:///d?application_name=a@b&fallback_application_name=true",
          "postgresql://h?options=-c%20search_path%3Dx", "postgresql://@h/d"}) {
        const auto converted = postgresConnectionString(QString::fromUtf8(uri));
        EXPECT_EQ(libpqReads(converted.ok() ? converted.value() : converted.error()),
                  libpqReads(QString::fromUtf8(uri)))
            << uri;
    }
    for (const char* uri : {"postgresql://[::1", "postgresql://[]/d", "postgresql://%zz@h",
                            "postgresql://h?a", "postgresql://h?a=b=c", "postgresql://[::1]x"}) {
        EXPECT_EQ(libpqReads(QString::fromUtf8(uri)).count("error"), 1u) << uri;
        EXPECT_FALSE(postgresConnectionString(QString::fromUtf8(uri)).ok()) << uri;
    }
    EXPECT_EQ(libpqReads(postgresConnectionString(u"my service"_s).value()),
              Values({{"service", "my service"}}));
    // A server that takes the connection and never answers holds an open for 3 s at most.
    EXPECT_EQ(libpqReads(postgresConnectOptions(u"host=h"_s).value())["connect_timeout"], "3");
    auto bounds = libpqReads(
        postgresConnectOptions(u"host=h keepalives_idle=60 connect_timeout=9"_s).value());
    bounds.erase("host");
    EXPECT_EQ(bounds, Values({{"connect_timeout", "9"},
                              {"keepalives", "1"},
                              {"keepalives_idle", "60"},
                              {"keepalives_interval", "2"},
                              {"keepalives_count", "3"},
                              {"tcp_user_timeout", "10000"}}));
}

}  // namespace
}  // namespace torbex::history
