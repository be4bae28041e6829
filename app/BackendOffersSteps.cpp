/*
 * Runs the step kinds Offers, Seen and Picture, each through a service looked up in Core. Offers
 * reads local state and prints at once. The other two start a request whose callbacks write a text
 * and then raise a flag, and both are handed to PrintAnswer. A missing service ends the step
 * through PrintMissing. The snapshot taken before the step is passed to each of these print calls.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/BackendStepsRun.h"
#include "app/ReportText.h"
#include "backend/pictures/RemotePicturesConfigNode.h"
#include "backend/pictures/TexturesDownloaderService.h"
#include "backend/specialoffers/ISpecialOffersService.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "platform/engine/PlayerLoop.h"

// The backend steps of the special offers and their pictures: what the module holds of the
// running offers, the seen marks sent to the title, and a picture fetched by name.

namespace App {

namespace {

using Halvoran::GameBackend::ISpecialOffersService;
using Halvoran::GameBackend::RemotePicturesConfigNode;
using Halvoran::GameBackend::RewardData;
using Halvoran::GameBackend::SpecialOffersUserOfferData;
using Halvoran::GameBackend::TexturesDownloaderService;
using Halvoran::Text::FormatWith;
using Kind = BackendStep::Kind;

// The texts of these steps' lines (a unity build shares one anonymous namespace).
namespace OffersText {

// An empty list gives "no rewards", so the brackets in an offer's line are never blank.
std::string Rewards(const std::vector<RewardData>& rewards) {
    std::vector<std::string> parts;
    for (const auto& reward : rewards) parts.push_back(FormatWith("{0} {1} x{2}", reward.rewardType, reward.name, reward.count));
    return parts.empty() ? std::string("no rewards") : JoinNames(parts);
}

// An offer may lack its catalogue data; it then prints with a limit of 0 and "no rewards" instead
// of following a null pointer. One bought once out of 3 and already seen ends with "bought 1/3,
// seen".
std::string Running(const SpecialOffersUserOfferData& offer) {
    const int limit = offer.OfferData ? offer.OfferData->BuyLimit : 0;
    const std::string rewards = offer.OfferData ? Rewards(offer.OfferData->Rewards) : std::string("no rewards");
    return FormatWith("{0} ({1}) from {2} to {3} UTC, bought {4}/{5}{6}{7}", offer.OfferId, rewards,
                      offer.StartDateTime.ToString("s"), offer.EndDateTime.ToString("s"), offer.BuyCount, limit,
                      offer.Used ? ", used" : "", offer.WasSeen ? ", seen" : ", new");
}

std::string Offers(const ISpecialOffersService& offers) {
    const auto& running = offers.GetCurrentOffers();
    std::vector<std::string> parts;
    for (const auto& offer : running) parts.push_back(Running(offer));
    const std::string list = parts.empty() ? std::string("no offer running") : JoinNames(parts);
    // The catalogue count is added even when nothing runs, which tells an empty catalogue from one
    // whose offers are all idle.
    return FormatWith("{0}; {1} offers in the catalogue", list, offers.GetAllOffers().size());
}

}  // namespace OffersText

}  // namespace

bool BackendStepsRun::RunOffersStep(std::size_t index, const BackendStep& step, const BackendModulesState& before) {
    // The flag and the text are shared with the callbacks, which hold their own copies of the
    // pointers. An answer that comes after this method returned still writes into live memory.
    auto answered = std::make_shared<bool>(false);
    auto text = std::make_shared<std::string>();
    const auto missing = [&](const char* module) { return PrintMissing(index, step, module, before); };

    switch (step.kind) {
        case Kind::Offers: {
            const auto offers = Core::GetService<ISpecialOffersService>();
            if (!offers) return missing("special offers");
            // Nothing was sent, so there is no answer to wait for and the outcome is printed
            // directly.
            PrintOutcome(index, step, OffersText::Offers(*offers), before);
            return true;
        }
        case Kind::Seen: {
            const auto offers = Core::GetService<ISpecialOffersService>();
            if (!offers) return missing("special offers");
            // Counted before the request and captured by value, so the text names the offers that
            // were unseen when the step began.
            const std::size_t unseen = offers->GetUnseenCurrentOffers().size();
            // Success has two forms: a null response means no request was needed, otherwise the
            // response is reported. With 2 unseen offers and 5 listed in the answer the text is "2
            // offers marked seen, the title lists 5 shown".
            offers->SetAsSeen([answered, text, unseen](bool success, const auto* response, const std::string& failure) {
                if (!success)
                    *text = failure.empty() ? std::string("refused") : FormatWith("refused ({0})", failure);
                else if (!response)
                    *text = "nothing to send, every running offer was seen";
                else
                    *text = FormatWith("{0} offers marked seen, the title lists {1} shown", unseen,
                                       response->UserData ? response->UserData->offersShown.size() : 0);
                *answered = true;
            });
            return PrintAnswer(index, step, answered, text, before);
        }
        case Kind::Picture: {
            const auto pictures = Core::GetService<TexturesDownloaderService>();
            if (!pictures) return missing("picture downloader");
            const auto node = Core::Config()->GetDeserializedPropertyTree<RemotePicturesConfigNode>(
                RemotePicturesConfigNode::ConfigKey);
            // Without the config node the address is the bare picture name. The file extension
            // isn't part of it; the type is passed separately to LoadTexture.
            const std::string address = (node ? node->specialOffersPicturesUrl : std::string()) + step.id;
            const auto type = TexturesDownloaderService::TextureFileType::PNG;
            // Passing an error code keeps the file check from throwing: a path that can't be
            // examined simply counts as no disk copy.
            std::error_code error;
            // Decided before the load starts, since loading could change what the two checks see.
            // Memory is asked first, then the disk, and a fetch is what remains.
            const std::string from =
                pictures->IsCached(step.id) ? std::string("from memory")
                : std::filesystem::is_regular_file(pictures->DiskCopyPath(step.id, type), error)
                    ? std::string("from the disk copy")
                    : FormatWith("fetched from {0}{1}", address, TexturesDownloaderService::Extension(type));
            const std::string name = step.id;
            // Both subscriptions are made before LoadTexture, so a picture delivered during that
            // very call is not missed. The returned objects are kept in locals until the case
            // ends.
            auto loaded = pictures->TextureLoaded().Subscribe(
                [answered, text, name, from](const std::string& fileName, const TexturesDownloaderService::Picture& picture) {
                    // The event is raised for other pictures too, so the name must match. After
                    // the first answer, later events leave the text alone.
                    if (fileName != name || *answered) return;
                    *text = FormatWith("{0}x{1} {2}", picture->Width(), picture->Height(), from);
                    *answered = true;
                });
            auto failed = pictures->TextureLoadFailed().Subscribe([answered, text, name](const std::string& fileName) {
                if (fileName != name || *answered) return;
                *text = "failed";
                *answered = true;
            });
            pictures->LoadTexture(address, step.id, type);
            // The download runs on a thread of the platform's: each frame gives it a moment of wall time.
            for (int frame = 0; !*answered && frame < MaxAnswerFrames; ++frame) {
                // A false return ends the wait early, before the frame limit. The flag is then
                // still down and PrintAnswer gets it that way.
                if (!Engine::PlayerLoop::RunFrame()) break;
                // Gives the wait a minimum length: 100 frames last at least 200 ms, however fast a
                // frame runs.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return PrintAnswer(index, step, answered, text, before);
        }
        // Other kinds do nothing here and report success.
        default:
            return true;
    }
}

}  // namespace App
