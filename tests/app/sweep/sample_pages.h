#pragma once

// The base of the sweeps over every page: the loopback college service answers with the sample
// service's replies (its published version is the installed one, so a shell's start-up opens no
// update page), the settings point at the sample service's roots, the sample student is signed
// in as the sign-in page stores the record, and the players and the wake lock are recording fakes.

#include "page_test.h"
#include "sample_service.h"

#include "platform/media/fake_player.h"
#include "platform/media/wake_lock.h"

#include <optional>

namespace sweep {

class SamplePagesTest : public page_test::PageTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The sample service's reply to `request`.
    page_test::Response answer(const page_test::Request& request);
    // `args` with "college:" addresses (the REST service's) and "blog:" ones (the first blog site's)
    // resolved against the sample service.
    ui::Args resolved(ui::Args args) const;

    loopback_http::Server sample;  // routes only: answers through `server`
    std::optional<sample_service::SampleService> service;
    platform::media::FakePlayerService players;
    platform::media::RecordingWakeLock wake;

  private:
    void signInToSample();
};

}  // namespace sweep
