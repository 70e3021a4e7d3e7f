/*
 * Follows the initialisation status of a module through success, failure, retry and repeated
 * calls, and checks how results report success. ServiceModule stands for a module that waits on an
 * outside answer: Init suspends on a completion source, the test settles that source, and a world
 * step lets the coroutine finish. The log lines are compared in full, so each status change and
 * each refused call has to leave exactly one entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/initializable.h"
#include "framework/core/result.h"
#include "tests/support/test_world.h"

namespace {

// Initialises through an outside service that answers when the test says so.
class ServiceModule : public Vorn::Module {
public:
    Engine::TaskCompletionSource<bool> answer;

    Engine::Task<bool> Init() override {
        // The guard holds a value when the call is already decided: true once initialised, false
        // while another call is running. It is empty for None and Failed, which is what lets a
        // failed module try again.
        if (auto settled = InitGuard()) co_return *settled;
        ChangeInitStatus(InitStatus::Initializing);
        // Each attempt needs a fresh source, because the one from a failed attempt has already
        // been settled. A test may therefore set the answer only after calling Init.
        answer = {};
        bool ok = co_await answer.task();
        ChangeInitStatus(ok ? InitStatus::Initialized : InitStatus::Failed);
        co_return ok;
    }
    // Exposes the status change to tests, which cannot call it on the module from outside.
    void ForceStatus(InitStatus s) { ChangeInitStatus(s); }
};

class InitializableTest : public ::testing::Test {
protected:
    Testing::TestWorld world;
    // Members are initialised in declaration order, so the world has to stay above this line:
    // creating an object needs it.
    ServiceModule* module = Engine::GameObject::Create("Ads")->AddComponent<ServiceModule>();
};

TEST_F(InitializableTest, BaseInitSucceedsOnceAndThenReportsAlreadyInitialized) {
    auto* plain = Engine::GameObject::Create("Plain")->AddComponent<Vorn::Module>();
    auto first = plain->Init();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());
    auto second = plain->Init();
    EXPECT_TRUE(second.Result());
    EXPECT_TRUE(plain->IsInitialized());
    EXPECT_EQ(world.log().Lines(), (std::vector<std::string>{"Plain - Init status: Initialized (None before)",
                                                             "Plain - Init: Already initialized"}));
}

TEST_F(InitializableTest, AsyncInitYieldsFalseWhileRunningAndFailedIsRetried) {
    auto first = module->Init();
    EXPECT_TRUE(module->IsInitializing());
    auto again = module->Init();
    ASSERT_TRUE(again.IsCompleted());
    // A second call does not wait for the first. It completes at once with false, which means not
    // ready yet rather than failed.
    EXPECT_FALSE(again.Result());
    module->answer.TrySetResult(false);
    // The step is what resumes the coroutine waiting on the answer; the result and the new status
    // are read only after it.
    world.Step();
    EXPECT_FALSE(first.Result());
    EXPECT_TRUE(module->IsInitFailed());

    auto retry = module->Init();
    module->answer.TrySetResult(true);
    world.Step();
    EXPECT_TRUE(retry.Result());
    EXPECT_TRUE(module->IsInitialized());
    EXPECT_EQ(world.log().Lines(), (std::vector<std::string>{
                                       "Ads - Init status: Initializing (None before)",
                                       "Ads - Init: Already initializing",
                                       "Ads - Init status: Failed (Initializing before)",
                                       "Ads - Init status: Initializing (Failed before)",
                                       "Ads - Init status: Initialized (Initializing before)",
                                   }));
}

TEST_F(InitializableTest, ChangingToTheSameStatusLogsNoChange) {
    module->ForceStatus(Vorn::Initializable::InitStatus::None);
    EXPECT_EQ(module->initStatus(), Vorn::Initializable::InitStatus::None);
    EXPECT_TRUE(world.log().Contains("Ads - Init status: None (no change)"));
}

// Executed starts unset, which is a third state beside true and false. Both unset and false count
// as no success.
TEST(ResultTest, SuccessHasEmptyDataAndTypedResultNeedsExecutedTrue) {
    auto r = Vorn::Result<>::Success();
    EXPECT_TRUE(r.IsSuccess);
    ASSERT_NE(r.Data, nullptr);
    EXPECT_TRUE(r.Data->empty());
    Vorn::Result<int> typed;
    EXPECT_FALSE(typed.IsSuccess());
    typed.Executed = false;
    EXPECT_FALSE(typed.IsSuccess());
    typed.Executed = true;
    EXPECT_TRUE(typed.IsSuccess());
}

}  // namespace
