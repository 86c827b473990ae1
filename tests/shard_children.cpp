// ctest runs a large test binary as several entries, each with gtest's sharding variables
// (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX; tests/CMakeLists.txt). Some tests start the binary again
// as a child with a filter of their own (a program killed halfway, an engine started in another
// folder): the child must run what its filter names, not a share of it, and must not write its
// report over the parent's. gtest reads the sharding variables when it chooses the cases to run and
// the report's path at its start, both before the first case, so they are dropped from the
// environment there and the children never see them.
//
// Linked into every test binary as an object of its own, so this registration is always there.

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class SinRepartoEnHijos : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest &) override
    {
        ::unsetenv("GTEST_TOTAL_SHARDS");
        ::unsetenv("GTEST_SHARD_INDEX");
        ::unsetenv("GTEST_OUTPUT");
    }
};

const bool registrado = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SinRepartoEnHijos);
    return true;
}();

}  // namespace
