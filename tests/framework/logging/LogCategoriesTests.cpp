/*
 * Checks how a log call site turns into dotted category names, from the shallowest namespace down
 * to the method. One table feeds function-name strings to ParseFunctionName and FromName directly,
 * so odd spellings can be tried without code that produces them. The other tests pass real
 * std::source_location values through a LogCategories object, which also shows when the names are
 * worked out: on the first Get, not at construction.
 */
#include "framework/logging/LogCategories.h"

#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

using Halvoran::FilteredLogger::LogCategories;
using Strings = std::vector<std::string>;

namespace {

// When ParseFunctionName yields nothing, the result is an empty list, so rows such as "int main()"
// can expect {} and go through the same comparison as the rest.
Strings CategoriesOf(std::string_view functionName) {
    auto name = LogCategories::ParseFunctionName(functionName);
    return name ? LogCategories::FromName(*name) : Strings{};
}

// The expected list runs from shallow to deep. "A::B::C<int>::F(int)::<lambda()>" gives A, A.B,
// A.B.C and A.B.C.F: template arguments, parameters and the lambda suffix leave no trace.
struct ParseCase {
    const char* functionName;
    Strings categories;
};

// Function names as g++ writes them for std::source_location.
const ParseCase parseCases[] = {
    {"void Halvoran::Config::ConfigTools::LoadConfig(const std::string&)",
     {"Halvoran", "Halvoran.Config", "Halvoran.Config.ConfigTools", "Halvoran.Config.ConfigTools.LoadConfig"}},
    {"void Halvoran::SmartProperty<T>::SetValue(T) [with T = int]",
     {"Halvoran", "Halvoran.SmartProperty", "Halvoran.SmartProperty.SetValue"}},
    {"static int A::B::C<T>::S() [with T = std::map<int, int>]", {"A", "A.B", "A.B.C", "A.B.C.S"}},
    {"A::B::C<int>::F(int)::<lambda()>", {"A", "A.B", "A.B.C", "A.B.C.F"}},
    {"A::B::C<int>::F(int)::<lambda()>::<lambda(int)>", {"A", "A.B", "A.B.C", "A.B.C.F"}},
    {"A::B::C<T>::C() [with T = int]", {"A", "A.B", "A.B.C", "A.B.C.C"}},
    {"bool A::B::C<T>::operator<(const A::B::C<T>&) const [with T = int]", {"A", "A.B", "A.B.C", "A.B.C.operator<"}},
    {"A::B::C<T>& A::B::C<T>::operator<<=(int) [with T = int]", {"A", "A.B", "A.B.C", "A.B.C.operator<<="}},
    {"void A::B::C::operator()(int) const", {"A", "A.B", "A.B.C", "A.B.C.operator()"}},
    {"A::B::C<T>::operator int() const [with T = int]", {"A", "A.B", "A.B.C", "A.B.C.operator int"}},
    {"std::map<int, std::__cxx11::basic_string<char> > A::Store::Keys() const", {"A", "A.Store", "A.Store.Keys"}},
    {"const char* A::Store::Name(std::function<void(int)>) const", {"A", "A.Store", "A.Store.Name"}},
    {"virtual void A::Store::Run()", {"A", "A.Store", "A.Store.Run"}},
    // A nested class reads its enclosing class as a namespace segment.
    {"std::vector<int> A::Outer<T>::Inner::Get() [with T = int]",
     {"A", "A.Outer", "A.Outer.Inner", "A.Outer.Inner.Get"}},
    // A free function in a namespace reads as a method of a class named after the namespace.
    {"void A::Tools::Run()", {"A", "A.Tools", "A.Tools.Run"}},
    // Without a namespace: the class name alone.
    {"virtual void LoggerTest_Filters_Test::TestBody()", {"LoggerTest_Filters_Test"}},
    {"void {anonymous}::Helper::Do()", {"Helper"}},
    {"void A::{anonymous}::Helper::Do()", {"A", "A.Helper", "A.Helper.Do"}},
    // Without a class: no categories.
    {"int main()", {}},
    {"void Free()", {}},
    {"A::<lambda()>", {}},
    {"", {}},
};

TEST(LogCategories, ParsesCompilerFunctionNames) {
    for (const auto& c : parseCases) EXPECT_EQ(CategoriesOf(c.functionName), c.categories) << c.functionName;
}

}  // namespace

namespace LogCategorySites::Inner {

// A template, so the compiler's own function names carry template arguments that the parser has to
// drop.
template <typename T>
struct Holder {
    static std::source_location Site() { return std::source_location::current(); }
    std::source_location FromLambda() {
        // current() is evaluated inside the lambda, so the location names the lambda's call
        // operator. The expected category is still FromLambda, the method around it.
        auto lambda = [] { return std::source_location::current(); };
        return lambda();
    }
};

struct Plain {
    std::source_location Site() const { return std::source_location::current(); }
};

}  // namespace LogCategorySites::Inner

namespace {

TEST(LogCategories, TakesTheCategoriesOfRealCallSites) {
    struct Case {
        std::source_location site;
        Strings categories;
    };
    // The template argument is not part of a category, so Holder<std::vector<int>> and Holder<int>
    // share these three names and differ only in the method.
    const Strings holder{"LogCategorySites", "LogCategorySites.Inner", "LogCategorySites.Inner.Holder"};
    const Case cases[] = {
        {LogCategorySites::Inner::Holder<std::vector<int>>::Site(),
         {holder[0], holder[1], holder[2], "LogCategorySites.Inner.Holder.Site"}},
        {LogCategorySites::Inner::Holder<int>().FromLambda(),
         {holder[0], holder[1], holder[2], "LogCategorySites.Inner.Holder.FromLambda"}},
        {LogCategorySites::Inner::Plain().Site(),
         {"LogCategorySites", "LogCategorySites.Inner", "LogCategorySites.Inner.Plain",
          "LogCategorySites.Inner.Plain.Site"}},
    };
    for (const auto& c : cases) {
        // The order of the checks matters: Get is what takes the categories, so IsTaken must be
        // read once before it and once after.
        LogCategories categories(c.site);
        EXPECT_FALSE(categories.IsTaken());
        EXPECT_EQ(categories.Get(), c.categories) << c.site.function_name();
        EXPECT_TRUE(categories.IsTaken());
    }
}

// Categories handed in by the caller need no parsing, so they count as taken before any Get and
// come back unchanged.
TEST(LogCategories, GivenOrAbsentCategoriesAreTakenAlready) {
    LogCategories given(Strings{"X", "X.Y"});
    EXPECT_TRUE(given.IsTaken());
    EXPECT_EQ(given.Get(), (Strings{"X", "X.Y"}));
    LogCategories none;
    EXPECT_TRUE(none.Get().empty());
}

}  // namespace
