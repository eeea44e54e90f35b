// The value model: loose readings, identity of kinds, sparse arrays and deep copies.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/display/Errors.h"
#include "store/Value.h"

namespace qm {
namespace {

// toInt gives 0 instead of failing when there is no usable number: NaN, infinity, 1e30 (beyond 64
// bits) or a container. Reals lose their fraction toward zero, so -2.9 gives -2 and not -3, and
// the text "1.5" gives 1. An array does not stand for its only element: one holding 5 still reads
// 0.
TEST(ValueTest, ReadsAsAnIntegerTheWayTheRecordIsRead) {
  struct Case {
    const char* name;
    Value value;
    int64_t expected;
  } cases[] = {
      {"null", Value(), 0},
      {"true", Value(true), 1},
      {"false", Value(false), 0},
      {"int", Value(int64_t(-7)), -7},
      {"real truncates toward zero", Value(2.9), 2},
      {"negative real truncates toward zero", Value(-2.9), -2},
      {"NaN", Value(std::nan("")), 0},
      {"too large", Value(1e30), 0},
      {"infinity", Value(INFINITY), 0},
      {"whole text", Value("12"), 12},
      {"text with spaces", Value(" 7 "), 7},
      {"text with a sign", Value("+3"), 3},
      {"fractional text", Value("1.5"), 1},
      {"text that is no number", Value("abc"), 0},
      {"empty text", Value(""), 0},
      {"array", Value(Array{Value(5)}), 0},
      {"map", Value(Map{{"a", Value(1)}}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.toInt(), c.expected) << c.name;
}

TEST(ValueTest, ReadsAsABoolean) {
  EXPECT_FALSE(Value().toBool());
  EXPECT_FALSE(Value(0).toBool());
  EXPECT_FALSE(Value(std::nan("")).toBool());
  EXPECT_FALSE(Value("").toBool());
  EXPECT_TRUE(Value("false").toBool());  // a non-empty text is true, whatever it says
  EXPECT_TRUE(Value(-1).toBool());
  // An empty list is true, unlike an empty text.
  EXPECT_TRUE(Value(BoolList{}).toBool());
}

TEST(ValueTest, EqualityKeepsKindsAndComparesRealsBitForBit) {
  EXPECT_NE(Value(3), Value(3.0));
  EXPECT_NE(Value(true), Value(1));
  EXPECT_NE(Value(BoolList{true}), Value(Array{Value(true)}));
  // Plain floating-point comparison would answer both of these the other way: NaN differs from
  // itself there, and 0.0 equals -0.0.
  EXPECT_EQ(Value(std::nan("")), Value(std::nan("")));
  EXPECT_NE(Value(0.0), Value(-0.0));
  EXPECT_NE(Value("a"), Value(TextList{"a"}));
  EXPECT_EQ(Value(Map{{"k", Value(IntList{1, 2})}}), Value(Map{{"k", Value(IntList{1, 2})}}));
}

TEST(ValueTest, ArraysKeepHolesApartFromNullAndKnowTheirLength) {
  Array holes = Array::withLength(3);
  Array nulls{Value(), Value(), Value()};
  EXPECT_EQ(holes.length(), 3u);
  // A hole has no Value behind it, so at answers with a null pointer; a stored null is a real
  // Value whose isNull is true.
  EXPECT_EQ(holes.at(1), nullptr);
  ASSERT_NE(nulls.at(1), nullptr);
  EXPECT_TRUE(nulls.at(1)->isNull());
  EXPECT_NE(holes, nulls);
  EXPECT_NE(Array::withLength(2), Array::withLength(3));

  Array a;
  // Setting index 5 stretches the array to length 6 with one stored element. The push lands on
  // index 6, and cutting to length 5 drops both, so only holes remain.
  a.set(5, Value("x"));
  EXPECT_EQ(a.length(), 6u);
  EXPECT_EQ(a.count(), 1u);
  a.push(Value(1));
  EXPECT_EQ(a.length(), 7u);
  a.setLength(5);
  EXPECT_EQ(a.count(), 0u);
  EXPECT_EQ(a.length(), 5u);
}

TEST(ValueTest, CopiesAreDeep) {
  Value original(Array{Value(Array{Value(1)}), Value(Map{{"k", Value(1)}})});
  Value copy = original;
  // Both writes land one level below the top, where a shallow copy would still share its elements
  // with the original.
  copy.asArray().at(0)->asArray().set(0, Value(2));
  copy.asArray().at(1)->asMap().set("k", Value(2));
  EXPECT_EQ(original.asArray().at(0)->asArray().at(0)->asInt(), 1);
  EXPECT_EQ(original.asArray().at(1)->asMap().find("k")->asInt(), 1);
}

TEST(ValueTest, AskingForTheWrongKindNamesBoth) {
  // asInt is strict where toInt is loose: it throws for text instead of reading a number from it.
  try {
    (void)Value("text").asInt();
    FAIL() << "no error";
  } catch (const rt::ProgrammingError& e) {
    EXPECT_STREQ(e.what(), "store value: read as integer, but it holds text");
  }
}

TEST(ValueTest, MapReadsAMissingKeyAsZeroWithoutCreatingIt) {
  Map m;
  EXPECT_EQ(m.intOf("op"), 0);
  EXPECT_FALSE(m.contains("op"));
  // Unlike intOf, operator[] adds the key; the text "1" is then read loosely as 1.
  m["op"] = Value("1");
  EXPECT_EQ(m.intOf("op"), 1);
}

}  // namespace
}  // namespace qm
