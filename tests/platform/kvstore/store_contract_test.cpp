// What every store promises its callers, run against each store and against a SQLite store that is
// saved and reopened between writing and reading (so every value also crosses the disk).

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kvstore_test_support.h"
#include "platform/kvstore/kvstore.h"

namespace {

using platform::KeyValueStore;
using Type = KeyValueStore::Type;

// The fixture calls Open, Settle and Errors by name with no common base class, so a new maker
// needs all three. Nothing stands between write and read here, so Settle leaves the store alone,
// and Errors has no sink to report from.
struct MemoryStoreMaker {
  std::unique_ptr<KeyValueStore> Open() { return platform::MakeMemoryStore(); }
  void Settle(std::unique_ptr<KeyValueStore>&) {}
  std::vector<std::string> Errors() const { return {}; }
};

// Settle does nothing and no test body calls Save, so these runs check what an open SQLite store
// answers about writes it has not yet saved.
struct SqliteStoreMaker {
  kvtest::ScratchDir dir;
  kvtest::ErrorLog errors;
  std::unique_ptr<KeyValueStore> Open() { return platform::OpenSqliteStore(dir / "prefs.sqlite", errors.sink()); }
  void Settle(std::unique_ptr<KeyValueStore>&) {}
  std::vector<std::string> Errors() const { return errors.lines; }
};

// Settle hides the base's version rather than overriding it. That works because the fixture holds
// the maker by its exact type; called through a SqliteStoreMaker reference, the reopen would be
// skipped.
struct ReopenedSqliteStoreMaker : SqliteStoreMaker {
  void Settle(std::unique_ptr<KeyValueStore>& store) {
    store->Save();
    // The old store must be gone before the file is opened again. Assigning Open() directly would
    // build the second store while the first still had the file open.
    store.reset();
    store = Open();
  }
};

template <typename Maker>
class StoreContractTest : public testing::Test {
 protected:
  void SetUp() override { store_ = maker_.Open(); }
  // A line in the error log fails the test even if each value read back correctly. This runs while
  // store_ is still open.
  void TearDown() override { EXPECT_EQ(maker_.Errors(), std::vector<std::string>{}); }
  // Makes the writes so far reach the store the next reads come from.
  void Settle() { maker_.Settle(store_); }
  // Call this again after Settle: the reopening maker destroys the old store, so a reference taken
  // earlier dangles.
  KeyValueStore& store() { return *store_; }

 private:
  // Declared before store_ so that it is destroyed after it: the store reports into the log that
  // the maker owns.
  Maker maker_;
  std::unique_ptr<KeyValueStore> store_;
};

using Makers = testing::Types<MemoryStoreMaker, SqliteStoreMaker, ReopenedSqliteStoreMaker>;
// Each test below runs once per maker. The bodies need this-> because the base class depends on
// the type parameter.
TYPED_TEST_SUITE(StoreContractTest, Makers);

TYPED_TEST(StoreContractTest, AbsentKeysReadAsDefaults) {
  // One real key, so that the lookups miss in a store that isn't empty. "Present" and "present "
  // differ from it only by case and by a trailing space.
  this->store().SetInt("present", 3);
  this->Settle();
  for (const std::string key : {"selected", "", "Present", "present "}) {
    SCOPED_TRACE("key '" + key + "'");
    EXPECT_FALSE(this->store().HasKey(key));
    EXPECT_EQ(this->store().TypeOf(key), std::nullopt);
    EXPECT_EQ(this->store().GetInt(key), 0);
    EXPECT_EQ(this->store().GetFloat(key), 0.0f);
    EXPECT_EQ(this->store().GetString(key), "");
  }
}

TYPED_TEST(StoreContractTest, IntsRoundTrip) {
  // Zero is also what GetInt gives for an absent key, so for "int0" it is the TypeOf check that
  // tells a stored 0 from a lost one.
  const std::vector<int32_t> values = {
      0, 1, -1, 45827, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  for (size_t i = 0; i < values.size(); ++i) this->store().SetInt("int" + std::to_string(i), values[i]);
  this->Settle();
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(this->store().GetInt("int" + std::to_string(i)), values[i]);
    EXPECT_EQ(this->store().TypeOf("int" + std::to_string(i)), Type::Int);
  }
}

TYPED_TEST(StoreContractTest, FloatsRoundTripBitExactly) {
  const std::vector<float> values = {
      0.0f,
      -0.0f,
      180.0f,
      140.0f,
      0.1f,
      -2.5e-3f,
      std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::quiet_NaN(),
      std::bit_cast<float>(0xffa00001u),  // NaN with a payload
  };
  for (size_t i = 0; i < values.size(); ++i) this->store().SetFloat("f" + std::to_string(i), values[i]);
  this->Settle();
  for (size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE("value " + std::to_string(values[i]));
    // Compares bits because == would be wrong both ways: a NaN never equals itself, and -0.0f
    // equals 0.0f although their bits are 0x80000000 and 0.
    EXPECT_EQ(std::bit_cast<uint32_t>(this->store().GetFloat("f" + std::to_string(i))),
              std::bit_cast<uint32_t>(values[i]));
    EXPECT_EQ(this->store().TypeOf("f" + std::to_string(i)), Type::Float);
  }
}

TYPED_TEST(StoreContractTest, TextsAndKeysRoundTripByteForByte) {
  // The explicit lengths keep the zero bytes: "with\0nul" is 4 + 1 + 3 = 8 characters, and without
  // the 8 it would end at "with". The quoted entry would break a statement that pasted keys or
  // values into its SQL.
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"oldDateTime", "12/22/2026 11:15:00 PM"},
      {"empty", ""},
      {std::string("with\0nul", 8), std::string("a\0b", 3)},
      {"", "value under the empty key"},
      {"ключ", "ünïcödé ✓"},
      {"long", std::string(100000, 'x')},
      {"quote'\"", "'; DROP TABLE prefs; --"},
  };
  for (const auto& [key, value] : entries) this->store().SetString(key, value);
  this->Settle();
  for (const auto& [key, value] : entries) {
    SCOPED_TRACE("key '" + key + "'");
    EXPECT_TRUE(this->store().HasKey(key));
    EXPECT_EQ(this->store().TypeOf(key), Type::Text);
    EXPECT_EQ(this->store().GetString(key), value);
  }
}

// Whichever type a key last received is the only one it answers to.
TYPED_TEST(StoreContractTest, LaterWriteReplacesValueAndType) {
  auto& s = this->store();
  s.SetInt("a", 5);
  s.SetFloat("a", 2.5f);  // int -> float
  s.SetFloat("b", 1.5f);
  s.SetString("b", "txt");  // float -> text
  s.SetString("c", "old");
  s.SetInt("c", 0);  // text -> int; a stored 0 must not look absent
  s.SetInt("d", 1);
  s.SetInt("d", 2);  // same type
  this->Settle();
  auto& r = this->store();  // Settle may have swapped in a reopened store

  // One row gives the answer of every getter for a key, so that leftovers and conversions show up.
  // Key "a" got 5 and then 2.5f: GetInt must give 0, neither the old 5 nor a 2 cut from the float.
  struct Expect {
    const char* key;
    Type type;
    int32_t i;
    float f;
    const char* text;
  };
  for (const Expect& e : {Expect{"a", Type::Float, 0, 2.5f, ""}, Expect{"b", Type::Text, 0, 0.0f, "txt"},
                          Expect{"c", Type::Int, 0, 0.0f, ""}, Expect{"d", Type::Int, 2, 0.0f, ""}}) {
    SCOPED_TRACE(e.key);
    EXPECT_TRUE(r.HasKey(e.key));
    EXPECT_EQ(r.TypeOf(e.key), e.type);
    EXPECT_EQ(r.GetInt(e.key), e.i);
    EXPECT_EQ(r.GetFloat(e.key), e.f);
    EXPECT_EQ(r.GetString(e.key), e.text);
  }
}

}  // namespace
