#include "app/RunCounter.h"

#include "platform/engine/PlayerPrefs.h"

namespace App {

void RunCounter::CountThisRun() {
    previous_ = Engine::PlayerPrefs::GetInt(Key, 0);
    Engine::PlayerPrefs::SetInt(Key, Current());
    saved_ = Engine::PlayerPrefs::Save();
}

int RunCounter::ReadBack() const {
    Engine::PlayerPrefs::Close();
    return Engine::PlayerPrefs::GetInt(Key, 0);
}

}  // namespace App
