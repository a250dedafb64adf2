#!/usr/bin/env bash
# Writes a picture of each main screen into docs/screens/, each from a fresh offline game started
# as a player starts it, headless and drawn off screen at 540 x 960:
#   scripts/gallery.sh [BUILD_DIR]
# Screens are reached by a walk's taps ("^name"), or opened from the main menu as its buttons would
# ("--open", "--popup"; a popup refused over the main menu opens over a screen); the README shows
# some of the pictures. No tap reaches these two in an offline game, so they are opened:
#   leaderboards: its way in is the multiplayer mode select (or a multiplayer match's results),
#     and the play menu's multiplayer button does nothing while the game is offline;
#   vip: the VIP level rises only with the points of a purchase, and offline the store answers
#     every buy button with its offline message; the sandbox store is never asked.
# The multiplayer screens behind the mode select are opened for the same reason; the restore
# popup's picture was taken by clicks in a window (opened bare, its message is empty).
# The other screens opened here are not taken from walks yet.
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screens
mkdir -p "$out"
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT

# picture name, then the options that reach its screen (the last of an option given twice holds)
shots=(
  "main-menu --until-scene MainMenu"
  "play-hub --open PlayMenu --until-scene PlayMenu"
  "^campaign-map --open SinglePlayerCampaign --frames 240"
  "cup-list --open CupMatchSelectMenu --until-scene CupMatchSelectMenu"
  "confirm-match --open ConfirmMatchMenu --until-scene ConfirmMatchMenu"
  "match --play-match 1 --frames 600"
  "^results --play-path campaign-later --until-scene ResultMenu --settle 500"
  "team-hub --open TeamMenu --until-scene TeamMenu"
  "line-up --open TeamSelect --until-scene TeamSelect"
  "^sell --play-path sell --until-scene SellMenu"
  "^card-full-screen --play-path full-card --until-scene CardFullScreen --settle 100"
  "draft-menu --open DraftMenu --until-scene DraftMenu"
  "^card-reveal --play-path draft --until-scene CardRevealTest --settle 300"
  "store --popup StorePopupVip --until-scene StorePopupVip"
  "^vip@vip-save --open TeamMenu --popup VipNextLevelUnlockedPopup --until-scene VipNextLevelUnlockedPopup"
  "inbox --open OfficeMenu --until-scene OfficeMenu"
  "settings --popup SettingsPopup --until-scene SettingsPopup"
  "leaderboards --open LeaderboardMenu --until-scene LeaderboardMenu"
  "customise --open CustomiseMenu --until-scene CustomiseMenu"
  "tours --open SelectTour --until-scene SelectTour"
  "tour-team --open SelectPlayer --until-scene SelectPlayer"
  "achievements --open AchievementsList --until-scene AchievementsList"
  "challenges --popup ChallengesPopup --until-scene ChallengesPopup"
  "pack-odds --popup AthletesOddsPopup --until-scene AthletesOddsPopup"
  "consent --popup ConsentPopup --until-scene ConsentPopup"
  "credits --open Credits --until-scene Credits --settle 400"
  "+daily-cup --open DailyCupMatchSelectMenu --until-scene DailyCupMatchSelectMenu"
  "evolve --popup EvolvePopup --until-scene EvolvePopup"
  "fame-level-up --popup FameLevelupPopup --until-scene FameLevelupPopup"
  "level-up --open FeedMenu --until-scene FeedMenu"
  "friend-store --popup FriendStorePopup --until-scene FriendStorePopup"
  "^mode-select --open MultiplayerModeSelect --until-scene MultiplayerModeSelect"
  "^rivals --open MultiplayerRivalMenu --until-scene MultiplayerRivalMenu"
  "^prizes --open MultiplayerPrizes --until-scene MultiplayerPrizes"
  "^energy-upsell --popup EnergyUpsellPopup --until-scene EnergyUpsellPopup"
  "^card-limit --popup CardLimitPopup --until-scene CardLimitPopup"
  "^daily-boost --popup DailyBoostPopup --until-scene DailyBoostPopup"
  "^language --popup LanguagePopup --until-scene LanguagePopup"
  "^new-user-sale --open NewUserSale --until-scene NewUserSale"
  "^tour-sale --open TourSale --until-scene TourSale"
  "^purchase-confirmation --open OfficeMenu --popup PurchaseConfirmationPopup --until-scene PurchaseConfirmationPopup"
  "+gallery --open GalleryMenu --until-scene GalleryMenu"
)

shoot() {
  name=$1
  shift
  # "^name": the screen is reached by a walk from a returning player's save, made first;
  # "^name@walk": that walk adds to the save before the screen is opened.
  if [ "${name#^}" != "$name" ]; then
    name=${name#^}
    DWK_PERSISTENT_DATA="$saves/${name%@*}" SDL_AUDIODRIVER=dummy "$build/dwk" --headless --play-path returning-save \
      >/dev/null 2>&1
    if [ "${name#*@}" != "$name" ]; then
      DWK_PERSISTENT_DATA="$saves/${name%@*}" SDL_AUDIODRIVER=dummy "$build/dwk" --headless --play-path "${name#*@}" \
        >/dev/null 2>&1
      name=${name%@*}
    fi
  fi
  # "+name": the screen's first visit tells a one-time story over it, so it is pictured on a second.
  if [ "${name#+}" != "$name" ]; then
    name=${name#+}
    DWK_PERSISTENT_DATA="$saves/$name" SDL_AUDIODRIVER=dummy "$build/dwk" --headless --settle 45 "$@" \
      --screenshot "$saves/$name-first.png" >/dev/null 2>&1
  fi
  DWK_PERSISTENT_DATA="$saves/$name" SDL_AUDIODRIVER=dummy "$build/dwk" --headless --settle 45 "$@" \
    --screenshot "$out/$name.png" >"$saves/$name.log" 2>&1 || echo "$name: not taken (see below)" >&2
  grep -E '^(E|W) ' "$saves/$name.log" | head -3 | sed "s/^/$name: /" >&2
}
export -f shoot
export build out saves
printf '%s\n' "${shots[@]}" | xargs -P 4 -I{} bash -c 'shoot {}'
ls "$out"
