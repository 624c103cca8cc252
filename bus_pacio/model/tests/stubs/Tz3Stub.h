#pragma once
// What the test module library counts, read through its export "Tz3Stub_State".
struct Tz3StubState {
    int getModuleCalls;
    int attachCalls;
    void* lastAttached; // the module node of the last AttachModule
    int dialogCalls;
    int createNodeCalls;
    int deleteNodeCalls;
    int settingTextCalls;
    int liveNodes;             // nodes made and not yet deleted
    int getModuleAnswersNull;  // set by a test: _GetModule answers null
    int createNodeAnswersNull; // set by a test: CreateVariableNode answers null
};
using Tz3StubStateFn = Tz3StubState* (*)();
