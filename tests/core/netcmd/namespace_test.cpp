// The adapter operations against interfaces whose state and addresses the
// test sets: a network namespace with two veth pairs, its own default route
// and its own resolv.conf. The checks run in a second copy of this test
// program started inside the namespace, where the real interface query and
// the stand-ins for route and netsh see only the namespace.
#ifndef _WIN32
#include "common/fakeform.h"
#include "common/fixtureprograms.h"
#include "core/netcmd/netcmd.h"
#include "platform/files.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <thread>

namespace vardolin {
namespace {

using Strings = std::vector<std::string>;
constexpr const char* kInsideVariable = "VARDOLIN_NAMESPACE_CHECKS";

class Namespace {
public:
    explicit Namespace(std::string name)
        : name_(std::move(name)), hadEtcNetns_(std::filesystem::exists("/etc/netns")) {}
    ~Namespace() {
        runcommand("ip", {"netns", "delete", name_});
        std::error_code ignored;
        std::filesystem::remove_all(etcDir(), ignored);
        if (!hadEtcNetns_)
            std::filesystem::remove("/etc/netns", ignored); // only when empty
    }
    Namespace(const Namespace&) = delete;
    Namespace& operator=(const Namespace&) = delete;
    const std::string& name() const { return name_; }
    std::filesystem::path etcDir() const { return std::filesystem::path("/etc/netns") / name_; }
    // `ip -n <name> ...`; the failure text, empty on success.
    std::string ip(Strings arguments) const {
        arguments.insert(arguments.begin(), {"-n", name_});
        const CommandOutcome outcome = runcommand("ip", arguments);
        return outcome.failed ? "ip failed: " + outcome.output : "";
    }

private:
    std::string name_;
    bool hadEtcNetns_;
};

TEST(AdapterNamespace, OperationsSeeTheInterfacesAsSet) {
    if (runcommand("ip", {"-V"}).failed)
        GTEST_SKIP() << "iproute2's ip is not on the search path";
    Namespace ns("vardolin-test-" + std::to_string(std::random_device{}()));
    const CommandOutcome added = runcommand("ip", {"netns", "add", ns.name()});
    if (added.failed)
        GTEST_SKIP() << "cannot make a network namespace (needs root): " << added.output;

    const std::string veth = ns.ip({"link", "add", "vd-a", "type", "veth", "peer", "name", "vd-b"});
    if (!veth.empty())
        GTEST_SKIP() << "cannot make veth pairs here: " << veth;
    const std::vector<Strings> setup = {
        {"link", "add", "vd-c", "type", "veth", "peer", "name", "vd-d"},
        {"link", "set", "vd-a", "addrgenmode", "none"},
        {"link", "set", "vd-b", "addrgenmode", "none"},
        {"link", "set", "vd-c", "addrgenmode", "none"},
        {"link", "set", "vd-d", "addrgenmode", "none"},
        {"address", "add", "10.200.0.1/24", "dev", "vd-a"},
        {"address", "add", "fd00:200::1/64", "dev", "vd-a", "nodad"},
        {"address", "add", "10.201.0.1/16", "dev", "vd-b"},
        {"link", "set", "lo", "up"},
        {"link", "set", "vd-a", "up"},
        {"link", "set", "vd-b", "up"},
        {"route", "add", "default", "via", "10.200.0.254", "dev", "vd-a"},
    };
    for (const Strings& step : setup)
        ASSERT_EQ(ns.ip(step), "");
    std::error_code made;
    std::filesystem::create_directories(ns.etcDir(), made);
    if (made)
        GTEST_SKIP() << "cannot write " << ns.etcDir() << ": " << made.message();
    std::ofstream(ns.etcDir() / "resolv.conf")
        << "# test\nnameserver 10.200.0.53\nnameserver 10.200.0.53\nnameserver fd00::53\n"
           "nameserver 10.200.0.54\n";

    // The operational state follows the carrier a moment later.
    for (int i = 0; i < 100; ++i) {
        const std::string state =
            runcommand("ip", {"-n", ns.name(), "-o", "link", "show", "vd-b"}).output;
        if (state.find("state UP") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    std::string error;
    const auto self = platform::executablePath(error);
    ASSERT_TRUE(self) << error;
    const CommandOutcome inside =
        runcommand("ip", {"netns", "exec", ns.name(), "env", std::string(kInsideVariable) + "=1",
                          *self, "--gtest_filter=AdapterNamespace.InsideTheNamespace"});
    EXPECT_FALSE(inside.failed) << inside.output;
    EXPECT_NE(inside.output.find("[  PASSED  ] 1 test"), std::string::npos) << inside.output;
}

TEST(AdapterNamespace, InsideTheNamespace) {
    if (!platform::environmentVariable(kInsideVariable))
        GTEST_SKIP() << "runs inside the namespace that OperationsSeeTheInterfacesAsSet makes";
    testing::FakeForm form;
    AdapterSelection selection;
    Strings messages;
    NetcmdContext ctx;
    ctx.run = systemRunner();
    ctx.adapters = systemAdapters();
    ctx.pause = [](std::chrono::milliseconds) { return true; };
    ctx.message = [&](const std::string& m) { messages.push_back(m); };
    ctx.form = &form;
    ctx.selection = &selection;

    std::string error;
    const auto interfaces = platform::listInterfaces(error);
    ASSERT_TRUE(interfaces) << error;
    std::map<std::string, std::int64_t> index;
    for (const auto& i : *interfaces)
        index[i.name] = i.index;
    ASSERT_EQ(index.size(), 5u); // lo and the four ends
    const auto line = [&](const char* name, const char* state) {
        return std::to_string(index[name]) + "        " + name + "        " + state;
    };
    const Strings lines = getnetcard(ctx);
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()),
              (std::set<std::string>{line("vd-a", "UP"), line("vd-b", "UP"), line("vd-c", "DOWN"),
                                     line("vd-d", "DOWN")}));

    using testing::Form;
    netcardput(line("vd-a", "UP"), ctx);
    EXPECT_EQ(form.fields, (Form{"fd00:200::1", "255.255.255.255", "10.200.0.254", "10.200.0.53",
                                 "10.200.0.54"}));
    EXPECT_EQ(selection.netcardname, "vd-a");
    netcardput(std::to_string(index["vd-b"]), ctx);
    EXPECT_EQ(form.fields,
              (Form{"10.201.0.1", "255.255.0.0", "10.200.0.254", "10.200.0.53", "10.200.0.54"}));
    netcardput(line("vd-c", "DOWN"), ctx);
    EXPECT_EQ(form.fields, (Form{"", "", "10.200.0.254", "10.200.0.53", "10.200.0.54"}));
    EXPECT_EQ(selection.netcardindex, std::to_string(index["vd-c"]));
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace vardolin
#endif
