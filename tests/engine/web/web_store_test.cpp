/*
 * Tests a store of integers and strings that keeps its values as JSON text in a single browser
 * storage item. A fake storage stands in for the browser and works on a map owned by the fixture.
 * Opening another store over the same map plays the part of a page reload, so tests write through
 * one store and read through the next. Flags make the fake refuse reads or writes, and a log
 * capture shows how often the store complains.
 */
#include "engine/backends/web/web_store.hpp"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.hpp"

namespace eng {
namespace {

// Browser storage as a map the test keeps, which can refuse reads or writes as browsers do.
struct Shelf {
    // The transparent comparison lets Read look up a string_view without building a string. The
    // sorted order also matters to the test that looks for the copy kept aside.
    std::map<std::string, std::string, std::less<>> items;
    bool refuseReads = false;
    bool refuseWrites = false;
    // Counts accepted writes only; a refused one returns before reaching it.
    int writes = 0;
};

// Holds the shelf by reference, so the shelf must outlive each store opened on it.
class ShelfStorage : public TextStorage {
public:
    explicit ShelfStorage(Shelf& shelf) : shelf_(shelf) {}
    // A missing item is a successful read with no text; false means that the storage refused, with
    // the reason in problem.
    bool Read(std::string_view name, std::optional<std::string>& text, std::string& problem) override {
        if (shelf_.refuseReads) {
            problem = "SecurityError: access denied";
            return false;
        }
        auto it = shelf_.items.find(name);
        text = it == shelf_.items.end() ? std::nullopt : std::optional<std::string>(it->second);
        return true;
    }
    bool Write(std::string_view name, std::string_view text, std::string& problem) override {
        // Refusing before the map is touched leaves the earlier text in place, as a full browser
        // storage would.
        if (shelf_.refuseWrites) {
            problem = "QuotaExceededError: full";
            return false;
        }
        ++shelf_.writes;
        shelf_.items[std::string(name)] = std::string(text);
        return true;
    }

private:
    Shelf& shelf_;
};

class WebStoreTest : public ::testing::Test {
protected:
    WebStoreTest() { Log::SetEcho(false); }
    ~WebStoreTest() override { Log::SetEcho(true); }
    // Each call gives a new store with its own adapter over the shared shelf, so stores share only
    // what has been written.
    std::unique_ptr<WebStore> Open() {
        return std::make_unique<WebStore>(std::make_unique<ShelfStorage>(shelf));
    }

    Shelf shelf;
    Log::Capture log;
};

TEST_F(WebStoreTest, FlushedValuesComeBackWithTheirKinds) {
    {
        // The block closes this store before the next one opens, so the values below must come
        // from the shelf.
        auto store = Open();
        store->SetInt("Coins", 250);
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetString("MainName", "Zoë \"the\" 12");
        store->SetString("digits", "12");
        // An empty key with an empty value is a valid entry, and must not read as absent later.
        store->SetString("", "");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        EXPECT_EQ(shelf.writes, 0) << "nothing is written before a flush";
        store->Flush();
        EXPECT_EQ(shelf.writes, 1) << "a flush is one write";
        store->Flush();
        EXPECT_EQ(shelf.writes, 1) << "an unchanged store is not written again";
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins"), 250);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetString("MainName"), "Zoë \"the\" 12");
    EXPECT_EQ(store->GetString("digits"), "12");
    EXPECT_EQ(store->GetInt("digits", -1), -1) << "text that looks like a number stays text";
    EXPECT_TRUE(store->HasKey(""));
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(log.entries().empty());

    store->DeleteAll();
    store->Flush();
    EXPECT_FALSE(Open()->HasKey("Coins"));
}

TEST_F(WebStoreTest, TheLastUnflushedWritesAreFlushedWhenTheStoreCloses) {
    // The temporary store is destroyed at the end of this statement, so its closing is what writes
    // the value.
    Open()->SetInt("level", 3);
    EXPECT_EQ(Open()->GetInt("level"), 3);
}

TEST_F(WebStoreTest, RefusedStorageLogsOneLineAndKeepsValuesInMemory) {
    // Set before opening, because the store reads its item as it opens.
    shelf.refuseReads = true;
    auto store = Open();
    store->SetInt("Coins", 5);
    store->Flush();
    store->Flush();
    EXPECT_EQ(store->GetInt("Coins"), 5);
    EXPECT_FALSE(store->persistent());
    // Writes were allowed here, yet none was made: writing would replace progress that the store
    // could not read.
    EXPECT_EQ(shelf.writes, 0);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text,
              "Store throng.prefs in browser storage is unavailable (SecurityError: access denied); "
              "progress stays in memory");
}

TEST_F(WebStoreTest, WithoutLocalStorageTheStorePlaysInMemory) {
    WebStore store;  // node has no localStorage
    store.SetInt("level", 2);
    store.Flush();
    EXPECT_EQ(store.GetInt("level"), 2);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(WebStoreTest, AFullStorageKeepsChangesPendingAndWarnsOncePerStreak) {
    auto store = Open();
    // Refusal starts after opening, so the store has loaded normally and only its flushes fail.
    shelf.refuseWrites = true;
    store->SetInt("Coins", 9);
    store->Flush();
    store->Flush();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, Log::Level::Warning);
    shelf.refuseWrites = false;
    // Nothing was set since the refused flushes, so this succeeds in saving 9 only if the change
    // stayed pending.
    store->Flush();
    EXPECT_EQ(Open()->GetInt("Coins"), 9);
}

TEST_F(WebStoreTest, AnItemThatIsNotAStoreIsKeptAsideAndTheGameStartsEmpty) {
    // A cut-off object, an array, a bare number and empty text: valid JSON is not enough, it must
    // be an object.
    for (const char* text : {"{\"Coins\": 3", "[1, 2]", "42", ""}) {
        SCOPED_TRACE(text);
        // A new shelf for each text, so the two items expected below are the store's own and one
        // copy.
        shelf = Shelf();
        shelf.items[WebStore::kItem] = text;
        Log::Capture one;
        auto store = Open();
        EXPECT_FALSE(store->HasKey("Coins"));
        ASSERT_EQ(shelf.items.size(), 2u);
        // Relies on the copy sorting after the store's own item. Map iterators survive later
        // insertions, so this one still reaches the copy after the flush.
        auto aside = std::next(shelf.items.begin());
        EXPECT_EQ(aside->first.rfind("throng.prefs.corrupt-", 0), 0u) << aside->first;
        EXPECT_EQ(aside->second, text);
        EXPECT_EQ(one.entries().size(), 1u);
        store->SetInt("Coins", 1);
        store->Flush();
        EXPECT_EQ(Open()->GetInt("Coins"), 1);
        EXPECT_EQ(aside->second, text);
    }
}

TEST_F(WebStoreTest, AnItemThatCannotBeKeptAsideIsNeverOverwritten) {
    shelf.items[WebStore::kItem] = "not json";
    // Writes fail only while the store opens and tries to make the copy. They work again by the
    // flush, so the old text survives only because the store remembers that it must not write.
    shelf.refuseWrites = true;
    auto store = Open();
    shelf.refuseWrites = false;
    store->SetInt("Coins", 1);
    store->Flush();
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(shelf.items[WebStore::kItem], "not json");
}

TEST_F(WebStoreTest, ValuesOfAnotherKindReadAsAbsent) {
    shelf.items[WebStore::kItem] =
        R"({"Coins": 7, "half": 1.5, "big": 4294967296, "flag": true, "none": null, "list": [1],)"
        R"( "MainName": "Ana"})";
    auto store = Open();
    EXPECT_EQ(store->GetInt("Coins"), 7);
    EXPECT_EQ(store->GetString("MainName"), "Ana");
    // The value 4294967296 is 2 to the power 32, too large for an int; it is dropped rather than
    // wrapped to 0.
    for (const char* key : {"half", "big", "flag", "none", "list"}) EXPECT_FALSE(store->HasKey(key)) << key;
    // One line for each of the five unusable values, and none for the two good ones.
    EXPECT_EQ(log.entries().size(), 5u);
    EXPECT_EQ(
        log.Count("Store throng.prefs in browser storage: the value of \"big\" 4294967296 is beyond the "
                  "32-bit range; read as absent"),
        1);
    EXPECT_EQ(log.Count("Store throng.prefs in browser storage: the value of \"flag\" is not an integer or a "
                        "string; read as absent"),
              1);
}

}  // namespace
}  // namespace eng
