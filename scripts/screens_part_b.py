"""Layouts of the account, notice, store-thanks, tour and multiplayer side screens, registered into
gen_screens.py's SCREENS by register(); the helpers are gen_screens.py's."""

NO_CLOUD_SAVE = "noCloudSaveDetectedPopup"

STRINGS = {
    "LAYOUT_RESTORE_MESSAGE": "Sign in to bring your saved team to this device.",
    "LAYOUT_SOCIAL_SIGN_IN": "Social sign-in", "LAYOUT_GAMES_SIGN_IN": "Games sign-in",
    "LAYOUT_SIGN_IN_TITLE": "Play with friends",
    "LAYOUT_SIGN_IN_MESSAGE": "Sign in with your social account to send energy to your friends and invite them.",
    "LAYOUT_NOTIFY_TITLE": "Stay in the game",
    "LAYOUT_NOTIFY_MESSAGE": "Turn on notifications to hear when your energy is full and your tours are back.",
    "LAYOUT_NOTIFY_ACCEPT": "Turn on", "LAYOUT_NOTIFY_LATER": "Not now",
    "LAYOUT_NO_CLOUD_TITLE": "No cloud save",
    "LAYOUT_NO_CLOUD_MESSAGE": "No saved game was found for this account. Your progress on this device is kept "
                              "and saved to your account from now on.",
    "LAYOUT_OK": "OK", "LAYOUT_RIVALS": "Play rivals",
    "LAYOUT_SOCIAL_GIFT": "Send 3 energy to each friend once a day.",
    "LAYOUT_CONFLICT_TITLE": "Which save do you keep?", "LAYOUT_CONFLICT_DEVICE": "On this device",
    "LAYOUT_CONFLICT_CLOUD": "In your account", "LAYOUT_KEEP_DEVICE": "Keep this", "LAYOUT_KEEP_CLOUD": "Keep this",
    "LAYOUT_CONFLICT_CONFIRM_TITLE": "Keep this save?",
    "LAYOUT_CONFLICT_CONFIRM_DEVICE": "This device's save replaces the one in your account.",
    "LAYOUT_CONFLICT_CONFIRM_CLOUD": "Your account's save replaces the one on this device.",
    "LAYOUT_CONFIRM": "Confirm",
    "LAYOUT_START_TOUR": "Start tour", "LAYOUT_SELECT_FIVE": "Drag five players into the slots",
}


NO_CONNECTION = "Sprites/UI/icon_no_connection"


def no_connection_icon(g):
    """Signal arcs over a dot, struck through."""
    def arcs(x, y):
        inside = abs(x - 0.5) < (0.86 - y) * 0.95
        return inside and any(g.ring(0.5, 0.86, r, 0.09)(x, y) for r in (0.74, 0.52, 0.3))
    slash = g.polygon([(0.12, 0.18), (0.2, 0.1), (0.88, 0.82), (0.8, 0.9)])
    return g.icon(64, [(arcs, (235, 240, 250, 255)), (g.circle(0.5, 0.82, 0.09), (235, 240, 250, 255)),
                       (slash, (230, 70, 60, 255))])


def register(g):
    """Adds this module's screens to `g.SCREENS` (g is gen_screens), its strings to `g.STRINGS` and its
    pictures to what `g.art` draws."""
    g.STRINGS.update(STRINGS)
    drawn = g.art
    g.art = lambda: {**drawn(), NO_CONNECTION: no_connection_icon(g)}

    def frame(root, box, title_key=None, title_path=None):
        """The dimmed screen, the panel `box` (pixels) and the title along its top."""
        l, b, r, t = box
        nodes = [g.node(f"{root}/LayoutPanel", *g.px(*box), make=True, behind=True, colour=g.PANEL),
                 g.dim(root)]
        t_lo, t_hi = g.px(l + 60, t - 64, r - 60, t - 10)
        if title_path:
            nodes.append(g.node(f"{root}/{title_path}", t_lo, t_hi, text=28, bold=True, wrap=False))
        elif title_key:
            nodes.append(g.node(f"{root}/LayoutTitle", t_lo, t_hi, make=True, text=28, bold=True, key=title_key,
                                wrap=False))
        return nodes

    def corner_close(root, box, name="LayoutClose", text="LayoutText"):
        """The red close button in the panel's top right corner: the builder's, or one that closes."""
        l, b, r, t = box
        made = name.startswith("Layout")
        return g.button(f"{root}/{name}", *g.px(r - 56, t - 56, r - 8, t - 8), g.RED, "LAYOUT_CLOSE", 24, text=text,
                        make=made, **({"action": "close"} if made else {}))

    def message(root, box, key=None, path="LayoutMessage", size=22):
        lo, hi = g.px(*box)
        extra = {"make": True, "key": key} if key else {}
        return [g.node(f"{root}/{path}", lo, hi, text=size, wrap=True, least=14, **extra)]

    def account_popup(root, title_key, message_key, choices):
        """A sign-in choice: title, why, one wide button per way to sign in, the builder's close."""
        top = 700 if len(choices) > 1 else 660
        box = (40, 300, g.W - 40, top)
        nodes = frame(root, box, title_key) + corner_close(root, box, "CloseButton")
        nodes += message(root, (70, top - 200, g.W - 70, top - 74), message_key)
        for i, (name, key) in enumerate(choices):
            upper = top - 220 - i * 76
            nodes += g.button(f"{root}/{name}", *g.px(90, upper - 58, g.W - 90, upper), g.BLUE, key, 22,
                              text="LayoutText")
        return nodes

    @g.screen("RestoreProfilePopup")
    def restore_profile():
        return account_popup("RestoreProfilePopup", "LAYOUT_RESTORE_PROFILE", "LAYOUT_RESTORE_MESSAGE",
                             [("FacebookButton", "LAYOUT_SOCIAL_SIGN_IN"), ("GoogleButton", "LAYOUT_GAMES_SIGN_IN")])

    @g.screen("PopupOrvaneSignIn")
    def sign_in():
        return account_popup("PopupOrvaneSignIn", "LAYOUT_SIGN_IN_TITLE", "LAYOUT_SIGN_IN_MESSAGE",
                             [("FacebookButton", "LAYOUT_SOCIAL_SIGN_IN")])

    @g.screen("NotificationPopup")
    def notification_popup():
        root, box = "NotificationPopup", (40, 320, g.W - 40, 660)
        nodes = frame(root, box, "LAYOUT_NOTIFY_TITLE")
        nodes += message(root, (70, 430, g.W - 70, 590), "LAYOUT_NOTIFY_MESSAGE")
        nodes += g.button(f"{root}/CloseButton", *g.px(64, 344, 262, 404), g.GREY, "LAYOUT_NOTIFY_LATER", 22,
                          text="LayoutText")
        nodes += g.button(f"{root}/AcceptButton", *g.px(278, 344, g.W - 64, 404), g.GREEN, "LAYOUT_NOTIFY_ACCEPT", 22,
                          text="LayoutText")
        return nodes

    @g.screen(NO_CLOUD_SAVE)
    def no_cloud_save():
        root, box = NO_CLOUD_SAVE, (40, 320, g.W - 40, 660)
        nodes = frame(root, box, "LAYOUT_NO_CLOUD_TITLE") + corner_close(root, box)
        nodes += message(root, (70, 430, g.W - 70, 590), "LAYOUT_NO_CLOUD_MESSAGE")
        nodes += g.button(f"{root}/LayoutOk", *g.px(170, 344, g.W - 170, 404), g.GREEN, "LAYOUT_OK", 22, make=True,
                          action="close")
        return nodes

    @g.screen("GenericErrorPopup")
    def generic_error_popup():
        root, box = "GenericErrorPopup", (40, 300, g.W - 40, 680)
        nodes = frame(root, box, title_path="Title") + corner_close(root, box)
        nodes.append(g.node(f"{root}/NoWifiIcon", *g.px(52, 622, 96, 666), sprite=NO_CONNECTION))
        nodes += message(root, (70, 410, g.W - 70, 606), path="Message")
        nodes += g.button(f"{root}/Button01", *g.px(60, 324, 262, 384), g.GREEN, size=22, text="Label")
        nodes += g.button(f"{root}/Button02", *g.px(278, 324, g.W - 60, 384), g.BLUE, size=22, text="Label")
        return nodes

    def thanks_popup(root):
        box = (40, 330, g.W - 40, 640)
        nodes = frame(root, box, title_path="Title")
        nodes += message(root, (70, 440, g.W - 70, 566), path="Message", size=24)
        nodes += g.button(f"{root}/CloseButton", *g.px(170, 356, g.W - 170, 416), g.GREEN, size=24, text="Label")
        return nodes

    g.SCREENS["StoreThanksPopupSubscription"] = lambda: thanks_popup("StoreThanksPopupSubscription")

    @g.screen("MultiplayerNoTournament")
    def no_tournament():
        root = "MultiplayerNoTournament"
        top = g.H - g.TOP
        return [g.backdrop(root, g.DEEP),
                g.node(f"{root}/LayoutTitle", *g.px(40, top - 70, g.W - 40, top - 12), make=True, text=32, bold=True,
                       key="LAYOUT_MULTIPLAYER", wrap=False),
                g.node(f"{root}/LayoutBall", *g.px(200, 560, 340, 700), make=True, sprite="Sprites/UI/icon_ball"),
                g.node(f"{root}/LayoutBubble", *g.px(50, 400, g.W - 50, 530), make=True, colour=g.PANEL),
                g.node(f"{root}/LayoutBubble/LayoutText", [0.05, 0.08], [0.95, 0.92], make=True, text=24, wrap=True,
                       least=14, key="NO_TOURNAMENT_TXT_BUBBLE")] + \
            g.button(f"{root}/RivalListButton", *g.px(120, 250, g.W - 120, 320), g.GREEN, "LAYOUT_RIVALS", 26,
                     text="LayoutText")

    @g.screen("SelectTour")
    def select_tour():
        root = "SelectTour"
        window = f"{root}/Window"
        top = g.H - g.TOP
        nodes = [g.backdrop(root, g.DEEP), g.fill(window), g.fill(f"{window}/Slots"),
                 g.node(f"{window}/Title", *g.px(30, top - 60, g.W - 30, top - 8), text=30, bold=True, wrap=False),
                 g.node(f"{window}/CoachSpeech", *g.px(30, top - 140, g.W - 30, top - 66), text=20, wrap=True,
                        least=13),
                 g.node(f"{window}/Notification", *g.px(g.W - 60, top - 60, g.W - 30, top - 30), colour=g.RED,
                        sprite="Sprites/UI/round")]
        height, gap = 190, 14
        for i, name in enumerate(["Slot2h", "Slot4h", "Slot8h"]):
            upper = top - 150 - i * (height + gap)
            slot = f"{window}/Slots/{name}"
            nodes += [g.node(slot, *g.px(24, upper - height, g.W - 24, upper), colour=g.ROW),
                      g.node(f"{slot}/Title", [0.04, 0.7], [0.96, 0.94], text=24, bold=True, wrap=False)]
            nodes += g.button(f"{slot}/XPButton", [0.04, 0.12], [0.48, 0.58], g.BLUE, size=20, text="Label")
            nodes += g.button(f"{slot}/SilverButton", [0.52, 0.12], [0.96, 0.58], g.GREEN, size=20, text="Label")
            bar, complete = f"{slot}/Bar", f"{slot}/Complete"
            nodes += [g.node(bar, [0.04, 0.12], [0.96, 0.58]),
                      g.node(f"{bar}/White", [0.14, 0.56], [1, 0.94], colour=[1, 1, 1, 0.3]),
                      g.node(f"{bar}/Fill", [0.14, 0.56], [1, 0.94], colour=g.ORANGE),
                      g.node(f"{bar}/Timer", [0.14, 0.02], [1, 0.5], text=20, bold=True, wrap=False),
                      g.node(complete, [0.04, 0.12], [0.96, 0.58])]
            nodes += g.button(f"{complete}/CollectButton", [0.16, 0], [1, 1], g.GREEN, size=22, text="Label")
            for group in (bar, complete):
                nodes += [g.node(f"{group}/XPIcon", [0, 0.5], [0, 0.5], size=[56, 56], pivot=[0, 0.5],
                                 sprite="Sprites/UI/icon_fame"),
                          g.node(f"{group}/SilverIcon", [0, 0.5], [0, 0.5], size=[56, 56], pivot=[0, 0.5],
                                 sprite="Sprites/UI/icon_cash")]
        return nodes

    @g.screen("MultiplayerPopupSocial")
    def social_popup():
        root, box = "MultiplayerPopupSocial", (30, 190, g.W - 30, 810)
        l, b, r, t = box
        nodes = frame(root, box, title_path="Title")
        nodes += g.button(f"{root}/CloseButton", *g.px(r - 56, t - 56, r - 8, t - 8), g.RED, "LAYOUT_CLOSE", 24)
        nodes += message(root, (l + 24, t - 110, r - 24, t - 70), "LAYOUT_SOCIAL_GIFT", size=18)
        friends = (l + 20, 320, r - 20, t - 120)
        nodes.append(g.node(f"{root}/Friends", *g.px(*friends)))
        height, gap = 68, 8
        for i in range(5):
            upper = friends[3] - i * (height + gap)
            row = f"{root}/Friends/Friend{i}"
            nodes += [g.node(row, *g.relative((friends[0], upper - height, friends[2], upper), friends), colour=g.ROW,
                             button=True),
                      # A shirt until the social network's picture of the friend comes.
                      g.node(f"{row}/Picture", [0, 0.5], [0, 0.5], size=[56, 56], pivot=[0, 0.5], pos=[6, 0],
                             colour=[1, 1, 1, 1], sprite="Sprites/UI/icon_shirt"),
                      g.node(f"{row}/Username", [0.17, 0.5], [0.84, 0.96], text=20, bold=True, align="MiddleLeft",
                             wrap=False),
                      g.node(f"{row}/TextResend", [0.17, 0.04], [0.5, 0.5], text=15, align="MiddleLeft", wrap=False),
                      g.node(f"{row}/TextResendTime", [0.5, 0.04], [0.84, 0.5], text=15, bold=True, align="MiddleLeft",
                             wrap=False),
                      g.node(f"{row}/CheckBoxFull", [1, 0.5], [1, 0.5], size=[36, 36], pivot=[1, 0.5], pos=[-12, 0],
                             colour=g.GREEN, sprite="Sprites/UI/round"),
                      g.node(f"{row}/CheckBoxEmpty", [1, 0.5], [1, 0.5], size=[36, 36], pivot=[1, 0.5], pos=[-12, 0],
                             colour=g.GREY, sprite="Sprites/UI/round")]
        nodes += g.button(f"{root}/SendButton", *g.px(l + 24, b + 30, 262, b + 94), g.GREEN, size=22)
        nodes += g.button(f"{root}/InviteButton", *g.px(278, b + 30, r - 24, b + 94), g.BLUE, size=22)
        return nodes

    @g.screen("ProfileConflictPopup")
    def profile_conflict():
        """The builder's two full-screen panels: the choice between the device's save and the account's,
        then the confirmation of the one chosen."""
        root = "ProfileConflictPopup"
        choice, confirm = f"{root}/ConflictPanel", f"{root}/ConfirmPanel"
        nodes = [g.node(choice, colour=g.DEEP), g.node(confirm, colour=g.DEEP),
                 g.node(f"{choice}/LayoutTitle", [0.05, 0.92], [0.95, 0.98], make=True, text=28, bold=True,
                        key="LAYOUT_CONFLICT_TITLE", wrap=False)]
        for side, key, colour, lo, hi in [("Local", "LAYOUT_CONFLICT_DEVICE", g.BLUE, 0.05, 0.45),
                                          ("Cloud", "LAYOUT_CONFLICT_CLOUD", g.GREEN, 0.55, 0.95)]:
            nodes += [g.node(f"{choice}/LayoutBox{side}", [lo, 0.32], [hi, 0.9], make=True, behind=True, colour=g.ROW),
                      g.node(f"{choice}/Layout{side}Heading", [lo, 0.84], [hi, 0.9], make=True, text=20, bold=True,
                             key=key, wrap=False)]
            nodes.append(g.node(f"{choice}/{side}View", [lo, 0.34], [hi, 0.83]))
            nodes += [g.node(f"{choice}/{side}View/{part}", text=size, bold=bold, wrap=False)
                      for part, size, bold in [("Gold", 22, True), ("Cash", 22, True), ("Matches", 18, False),
                                               ("Id", 14, False)]]
            nodes += g.button(f"{choice}/{side}Button", [lo + 0.05, 0.02], [hi - 0.05, 0.1], colour,
                              "LAYOUT_KEEP_" + ("DEVICE" if side == "Local" else "CLOUD"), 22, text="LayoutText")
        nodes.append(g.node(f"{choice}/CloudText", text=16, wrap=True))
        nodes += [g.node(f"{confirm}/LayoutTitle", [0.05, 0.92], [0.95, 0.98], make=True, text=28, bold=True,
                         key="LAYOUT_CONFLICT_CONFIRM_TITLE", wrap=False),
                  g.node(f"{confirm}/LocalContent/LayoutText", [0, 0], [1, 1], make=True, text=18, wrap=True,
                         key="LAYOUT_CONFLICT_CONFIRM_DEVICE"),
                  g.node(f"{confirm}/CloudContent/LayoutText", [0, 0], [1, 1], make=True, text=18, wrap=True,
                         key="LAYOUT_CONFLICT_CONFIRM_CLOUD")]
        nodes += [g.node(f"{confirm}/SelectedView/{part}", text=size, bold=True, wrap=False)
                  for part, size in [("Gold", 24), ("Cash", 24), ("Matches", 20)]]
        # The account of the save chosen, clear of the button.
        nodes += [g.node(f"{confirm}/{name}", [0.1, 0.2], [0.9, 0.26], text=14, wrap=False) for name in ("LocalId", "ServerId")]
        nodes += g.button(f"{confirm}/ConfirmButton", [0.3, 0.02], [0.7, 0.1], g.GREEN, "LAYOUT_CONFIRM", 22,
                          text="LayoutText")
        return nodes

    @g.screen("SelectPlayer")
    def select_player():
        """The tour's five above, what the tour pays and how strong the five are, the collection's pages
        below."""
        root = "SelectPlayer"
        top = g.H - g.TOP
        nodes = [g.backdrop(root, g.DEEP)]
        nodes += g.button(f"{root}/Back", *g.px(12, top - 58, 132, top - 8), g.GREY, "LAYOUT_BACK", 20,
                          text="LayoutText")
        nodes += g.button(f"{root}/StartTour", *g.px(g.W - 192, top - 58, g.W - 12, top - 8), g.GREEN,
                          "LAYOUT_START_TOUR", 20, text="LayoutText")
        slots = (16, 628, g.W - 16, top - 66)
        nodes.append(g.node(f"{root}/Slots", *g.px(*slots), colour=[0, 0, 0, 0.25]))
        for i in range(1, 6):
            nodes.append(g.node(f"{root}/Slots/Slot{i}/Empty", [0.06, 0.04], [0.94, 0.96], colour=[1, 1, 1, 0.12]))
        info = (16, 512, g.W - 16, 622)
        nodes.append(g.node(f"{root}/Info", *g.px(*info), colour=[0, 0, 0, 0.3]))
        inside = f"{root}/Info"
        nodes += [g.node(f"{inside}/Duration", [0.02, 0.68], [0.5, 0.98], text=16, bold=True, align="MiddleLeft",
                         wrap=False),
                  g.node(f"{inside}/Chemistry", [0.5, 0.68], [0.98, 0.98], text=16, bold=True, align="MiddleRight",
                         wrap=False),
                  g.node(f"{inside}/SelectFive", [0.02, 0.36], [0.98, 0.66]),
                  g.node(f"{inside}/SelectFive/LayoutText", [0, 0], [1, 1], make=True, text=16, wrap=False,
                         key="LAYOUT_SELECT_FIVE", ink=g.GOLD),
                  g.node(f"{inside}/SubPositions", [0.02, 0.03], [0.46, 0.34]),
                  g.node(f"{inside}/LayoutTrack", [0.5, 0.18], [0.5, 0.18], make=True, size=[200, 16],
                         pivot=[0, 0.5], colour=[0, 0, 0, 0.5]),
                  g.node(f"{inside}/StrengthBar", [0.5, 0.18], [0.5, 0.18], size=[200, 16], pivot=[0, 0.5],
                         colour=g.ORANGE),
                  g.node(f"{inside}/RewardXp", [0.96, 0.18], [0.96, 0.18], size=[32, 32],
                         sprite="Sprites/UI/icon_fame"),
                  g.node(f"{inside}/RewardSilver", [0.96, 0.18], [0.96, 0.18], size=[32, 32],
                         sprite="Sprites/UI/icon_cash")]
        for i, position in enumerate(["C", "PG", "SG", "SF", "PF"]):
            marker = f"{inside}/SubPositions/{position}"
            nodes += [g.node(marker, [i / 5, 0], [(i + 1) / 5, 1]),
                      g.node(f"{marker}/CircleOn", [0.5, 0.5], [0.5, 0.5], size=[26, 26], colour=g.GREEN,
                             sprite="Sprites/UI/round"),
                      g.node(f"{marker}/CircleOff", [0.5, 0.5], [0.5, 0.5], size=[26, 26], colour=g.GREY,
                             sprite="Sprites/UI/round"),
                      g.node(f"{marker}/TextOn", [0, 0], [1, 1]), g.node(f"{marker}/TextOff", [0, 0], [1, 1])]
        nodes += [g.node(f"{root}/Cards", *g.px(16, 158, g.W - 16, 506), colour=[0, 0, 0, 0.2]),
                  g.node(f"{root}/Pages", *g.px(27, 104, g.W - 27, 152))]
        nodes += g.pages(f"{root}/Pages")
        return nodes
