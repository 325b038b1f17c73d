/*
 * Swaps a platform service for a test double on construction and puts the previous one back on
 * destruction.
 */
#include "tests/common/TestServices.h"

TMessageRecorder::TMessageRecorder()
    : Previous(SetMessageService([this](const std::string& Text) { Messages.push_back(Text); })) {}

TMessageRecorder::~TMessageRecorder() { SetMessageService(Previous); }

TFakeClock::TFakeClock() : Previous(SetTickSource([this] { return Now; })) {}

TFakeClock::~TFakeClock() { SetTickSource(Previous); }
