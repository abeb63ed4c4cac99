/*
 * Checks the small records kept with a label: preferences, tab stops, a server connection and data
 * sources. Most tests set values, send the object through an archive and compare what comes back,
 * with passwords expected to be gone. The data source tests also cover the static connection
 * factory and the rules for ownership and notification in the list.
 */
#include "LabelTestSupport.h"
#include "qvd32/data/IDatabaseConnection.h"
#include "qvd32/label/CPreferences.h"
#include "qvd32/label/CTextTabs.h"
#include "qvd32/label/OrvaneConnection.h"
#include "qvd32/label/TDataSources.h"

#include <gtest/gtest.h>

namespace {

TEST(Preferences, PrintEmptyBarCodesDefaultsOnAndIsStored) {
    CPreferences prefs;
    EXPECT_TRUE(prefs.GetPrintEmptyBarCodes());
    // The value is set to the opposite of the default, so a load that skipped the field would be
    // noticed.
    prefs.SetPrintEmptyBarCodes(false);
    const auto back = labeltest::RoundTrip(prefs);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->GetPrintEmptyBarCodes());
}

// In the third case the second 720, the 0 and the -5 go and the rest is sorted, which leaves 720,
// 1440, 2000.
TEST(TextTabs, StopsAreSortedUniqueAndPositive) {
    struct Case {
        std::vector<int> in, out;
    } cases[] = {
        {{}, {}},
        {{1440, 720}, {720, 1440}},
        {{720, 720, 0, -5, 2000, 1440}, {720, 1440, 2000}},
        {{-1, 0}, {}},
    };
    for (const Case& c : cases) {
        CTextTabs tabs;
        tabs.SetTabs(c.in);
        EXPECT_EQ(tabs.GetTabs(), c.out);
    }
}

TEST(TextTabs, DefaultWidthIgnoresNonPositiveAndContinuesAfterStops) {
    CTextTabs tabs;
    EXPECT_EQ(tabs.GetDefTabWidth(), 720);
    tabs.SetDefTabWidth(0);
    tabs.SetDefTabWidth(-10);
    EXPECT_EQ(tabs.GetDefTabWidth(), 720);
    tabs.SetDefTabWidth(500);
    tabs.SetTabs({300, 1200});
    // The next stop lies strictly after the given position, so 300 leads to 1200. Past the last
    // stop the default width takes over on a grid counted from zero: 1200 gives 3 * 500 = 1500,
    // not 1200 + 500 = 1700.
    EXPECT_EQ(tabs.NextTabStop(0), 300);
    EXPECT_EQ(tabs.NextTabStop(300), 1200);
    EXPECT_EQ(tabs.NextTabStop(1200), 1500);
    EXPECT_EQ(tabs.NextTabStop(1499), 1500);
    const auto back = labeltest::RoundTrip(tabs);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == tabs);
}

TEST(OrvaneConnection, DefaultGroupIsUnsetAndThePasswordIsNeverStored) {
    OrvaneConnection c;
    EXPECT_EQ(c.GetGroupTypeId(), -1);
    c.SetUrl(QStringLiteral("https://kdw.example/api"));
    c.SetUserName(QStringLiteral("ann"));
    c.SetPassword(QStringLiteral("s3cret-pw"));
    c.SetGroupTypeId(12);
    c.SetServiceName(QStringLiteral("Labels"));
    const QByteArray bytes = labeltest::Store(&c);
    EXPECT_FALSE(bytes.contains(QStringLiteral("s3cret-pw").toUtf8()));
    // Text may also sit in the bytes as UTF-16, so the raw code units are searched too: 6
    // characters of 2 bytes make 12.
    EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char*>(QStringLiteral("s3cret").utf16()), 12)));
    const auto back = labeltest::Load<OrvaneConnection>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetUrl(), c.GetUrl());
    EXPECT_EQ(back->GetUserName(), c.GetUserName());
    EXPECT_EQ(back->GetGroupTypeId(), 12);
    EXPECT_EQ(back->GetServiceName(), c.GetServiceName());
    EXPECT_TRUE(back->GetPassword().isEmpty());
}

// Keys match regardless of letter case and of spaces around them. A value in braces may contain a
// semicolon, and a doubled closing brace stands for a single one, so {a;b}}c} reads as a;b}c.
TEST(TDataSource, ConnectionStringValuesAndSecrets) {
    struct Case {
        QString in, stored;
    } cases[] = {
        {"DSN=Parts;UID=ann", "DSN=Parts;UID=ann"},
        {"DSN=Parts;UID=ann;PWD=x1", "DSN=Parts;UID=ann"},
        {"pwd={a;b}}c};Driver=SQLite", "Driver=SQLite"},
        {"Password = p ; Service=S;GroupTypeId=4", "Service=S;GroupTypeId=4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDataSource::WithoutSecrets(c.in), c.stored) << c.in.toStdString();
    // The flag is needed because an absent key also returns an empty string.
    bool found = false;
    EXPECT_EQ(TDataSource::GetConnectionValue("pwd={a;b}}c};Driver=SQLite", "PWD", &found), QStringLiteral("a;b}c"));
    EXPECT_TRUE(found);
    EXPECT_EQ(TDataSource::GetConnectionValue("DSN=x", "UID", &found), QString());
    EXPECT_FALSE(found);

    // A server connection needs both a non-empty Service and a GroupTypeId.
    EXPECT_TRUE(TDataSource("k", "Service=Labels;GroupTypeId=3").IsServerConnection());
    EXPECT_FALSE(TDataSource("k", "Service=;GroupTypeId=3").IsServerConnection());
    EXPECT_FALSE(TDataSource("k", "Service=Labels").IsServerConnection());
}

TEST(TDataSource, StoredWithoutPassword) {
    TDataSource ds("Parts", "Driver=QSQLITE;Database=/tmp/p.db;PWD=hunter2");
    const QByteArray bytes = labeltest::Store(&ds);
    EXPECT_EQ(bytes.indexOf(QByteArray(reinterpret_cast<const char*>(u"hunter2"), 14)), -1);
    const auto back = labeltest::Load<TDataSource>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetName(), QStringLiteral("Parts"));
    EXPECT_EQ(back->GetConnectionString(), QStringLiteral("Driver=QSQLITE;Database=/tmp/p.db"));
}

// The factory is static and so shared by the tests in this process. The first check needs it
// unset, and the lambda captures a local by reference, so it must be uninstalled before the test
// returns.
TEST(TDataSource, ConnectionComesFromTheInstalledFactory) {
    TDataSource ds("Parts", "DSN=a");
    EXPECT_EQ(ds.GetConnection(), nullptr); // no factory installed
    std::vector<QString> opened;
    TDataSource::SetConnectionFactory([&opened](const QString& cs) -> std::unique_ptr<IDatabaseConnection> {
        opened.push_back(cs);
        return nullptr;
    });
    // A null from the factory is passed on to the caller, and the factory has run exactly once.
    EXPECT_EQ(ds.GetConnection(), nullptr);
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("DSN=a")});
    TDataSource::SetConnectionFactory(nullptr);
}

struct Observer : ITDataSourcesObserver {
    int calls = 0;
    TDataSources* last = nullptr;
    void OnDataSourcesChanged(TDataSources* s) override {
        ++calls;
        last = s;
    }
};

// Add moves from the caller's pointer only when it accepts the entry; std::move by itself changes
// nothing, so a refused entry stays with the caller. Registering the same observer twice still
// gives one call per change.
TEST(TDataSources, AddRefusesDuplicatesWithoutTakingThem) {
    TDataSources list;
    Observer observer;
    list.RegisterObserver(&observer);
    list.RegisterObserver(&observer);
    EXPECT_EQ(observer.calls, 0); // registering does not notify
    EXPECT_TRUE(list.IsObserver(&observer));

    struct Case {
        QString name, cs;
        bool added;
    } cases[] = {
        {"Parts", "DSN=parts", true},
        {"PARTS", "DSN=other", false}, // same name, other case
        {"Other", "DSN=parts", false}, // same connection string
        {"Other", "DSN=other", true},
    };
    int expectedCalls = 0;
    for (const Case& c : cases) {
        auto ds = std::make_unique<TDataSource>(c.name, c.cs);
        TDataSource* raw = ds.get();
        EXPECT_EQ(list.Add(std::move(ds)), c.added);
        if (c.added) {
            EXPECT_EQ(ds, nullptr);
            ++expectedCalls;
        } else {
            EXPECT_EQ(ds.get(), raw); // still the caller's
        }
        EXPECT_EQ(observer.calls, expectedCalls);
    }
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.FindByName("other"), list.GetAt(1));
    EXPECT_EQ(list.GetAt(2), nullptr);

    // Remove hands ownership back, which keeps the object alive for the second Remove. That one
    // finds nothing, returns null and does not notify, since the count after ForceNotify has grown
    // by just one.
    auto removed = list.Remove(list.GetAt(0));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->GetName(), QStringLiteral("Parts"));
    EXPECT_EQ(observer.calls, ++expectedCalls);
    EXPECT_EQ(list.Remove(removed.get()), nullptr);
    list.ForceNotify();
    EXPECT_EQ(observer.calls, ++expectedCalls);
    EXPECT_EQ(observer.last, &list);
    list.UnregisterObserver(&observer);
    list.ForceNotify();
    EXPECT_EQ(observer.calls, expectedCalls);
}

TEST(TDataSources, RoundTrip) {
    TDataSources list;
    list.Add(std::make_unique<TDataSource>("A", "DSN=a;PWD=z"));
    list.Add(std::make_unique<TDataSource>("B", "Service=S;GroupTypeId=1"));
    const auto back = labeltest::RoundTrip(list);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetCount(), 2);
    EXPECT_EQ(back->GetAt(0)->GetConnectionString(), QStringLiteral("DSN=a"));
    // B carries no password, so it must come back fully equal, while A loses its PWD part.
    EXPECT_TRUE(*back->GetAt(1) == *list.GetAt(1));
}

} // namespace
