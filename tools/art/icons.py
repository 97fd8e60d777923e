"""Interface icons: gold line drawings on a 96 grid, meant for lapis buttons.

Every icon uses the same round stroke, so that they read as one set; a few small
filled dots are the only solid parts.
"""

from motifs import arc_path
from svg import Svg, num, polar, star

SIZE = 96
STROKE = 6.0
GOLD = "#e4bf66"


def _line_group(g, colour=GOLD, width=STROKE):
    return g.group(fill="none", stroke=colour, stroke_width=num(width), stroke_linecap="round",
                   stroke_linejoin="round")


def _dot(g, x, y, r=4.0, colour=GOLD):
    g.circle(x, y, r, fill=colour, stroke="none")


def arc(cx, cy, r, a0, a1):
    return arc_path(cx, cy, r, a0, a1)


# Each drawing takes a stroked group `g` on the 96 grid.

def play(g):
    g.path("M34 22L74 48L34 74Z")


def globe(g):
    g.circle(48, 48, 30)
    g.ellipse(48, 48, 13, 30)
    g.path("M20 38L76 38M20 58L76 58")


def bot(g):
    g.rect(22, 30, 52, 42, rx=12)
    g.path("M48 30L48 18")
    _dot(g, 48, 16, 5)
    _dot(g, 37, 48, 5)
    _dot(g, 59, 48, 5)
    g.path("M38 61L58 61M16 46L16 56M80 46L80 56")


def friends(g):
    g.circle(36, 34, 11)
    g.path("M16 76C16 60 24 52 36 52C48 52 56 60 56 76")
    g.circle(62, 30, 9)
    g.path("M60 47C72 47 80 55 80 70")


def bluetooth(g):
    g.path("M32 32L62 60L48 74L48 22L62 36L32 64")


def gear(g):
    pts = []
    for k in range(8):
        a = k * 45
        pts += [polar(48, 48, 24, a - 16), polar(48, 48, 33, a - 9), polar(48, 48, 33, a + 9),
                polar(48, 48, 24, a + 16)]
    g.polygon(pts)
    g.circle(48, 48, 10)


def speaker(g):
    g.path("M18 38L30 38L46 24L46 72L30 58L18 58Z")


def sound_on(g):
    speaker(g)
    g.path(arc(48, 48, 14, -45, 45))
    g.path(arc(48, 48, 26, -45, 45))


def sound_off(g):
    speaker(g)
    g.path("M60 38L80 58M80 38L60 58")


def note(g):
    g.path("M40 66L40 22L72 16L72 60")
    g.ellipse(32, 68, 9, 7)
    g.ellipse(64, 62, 9, 7)
    g.path("M40 32L72 26")


def music_on(g):
    note(g)


def music_off(g):
    note(g)
    g.path("M18 18L80 80")


def back(g):
    g.path("M58 22L32 48L58 74")


def close(g):
    g.path("M28 28L68 68M68 28L28 68")


def home(g):
    g.path("M18 46L48 20L78 46")
    g.path("M26 40L26 76L70 76L70 40")
    g.path("M42 76L42 58L54 58L54 76")


def coin(g):
    g.circle(48, 48, 30)
    g.circle(48, 48, 21, stroke_width=3)
    g.polygon(star(48, 48, 11, 5, 8), fill=GOLD, stroke="none")


def ticket(g):
    g.path("M18 30L78 30L78 40C72 40 70 44 70 48C70 52 72 56 78 56L78 66L18 66L18 56C24 56 26 52 26 48"
           "C26 44 24 40 18 40Z")
    g.path("M56 34L56 40M56 46L56 50M56 56L56 62", stroke_width=3)


def voucher(g):
    g.path("M20 50L46 24L74 24L74 52L48 78Z")
    g.circle(62, 36, 5)


def trophy(g):
    g.path("M30 20L66 20L66 38C66 50 58 58 48 58C38 58 30 50 30 38Z")
    g.path("M30 26L18 26C18 38 22 44 30 44M66 26L78 26C78 38 74 44 66 44")
    g.path("M48 58L48 68M34 76L62 76M38 68L58 68")


def leaderboard(g):
    g.path("M16 76L80 76")
    g.path("M20 76L20 50L38 50L38 76M38 76L38 32L58 32L58 76M58 76L58 58L76 58L76 76")
    g.polygon(star(48, 18, 7, 3, 5), fill=GOLD, stroke="none")


def medal(g):
    g.path("M34 16L44 42M62 16L52 42")
    g.circle(48, 58, 20)
    g.polygon(star(48, 58, 10, 4.5, 5), fill=GOLD, stroke="none")


def profile(g):
    g.circle(48, 34, 14)
    g.path("M20 78C20 60 32 52 48 52C64 52 76 60 76 78")


def avatar(g):
    g.rect(18, 18, 60, 60, rx=12)
    g.circle(48, 42, 11)
    g.path("M28 72C30 62 38 56 48 56C58 56 66 62 68 72")


def card_back(g):
    g.rect(26, 14, 44, 68, rx=7)
    g.polygon([(48, 30), (60, 48), (48, 66), (36, 48)], stroke_width=4)
    _dot(g, 48, 48, 3.5)


def cards(g):
    g.rect(20, 22, 36, 54, rx=6, transform="rotate(-14 38 49)")
    g.rect(40, 20, 36, 54, rx=6, transform="rotate(10 58 47)")


def chat(g):
    g.path("M18 24L78 24L78 62L46 62L30 76L30 62L18 62Z")


def chat_mute(g):
    chat(g)
    g.path("M14 14L82 82")


def emoji(g):
    g.circle(48, 48, 30)
    _dot(g, 38, 42, 4.5)
    _dot(g, 58, 42, 4.5)
    g.path("M34 56C40 66 56 66 62 56")


def copy(g):
    g.rect(34, 30, 40, 48, rx=6)
    g.path("M24 64L22 64L22 22C22 19 24 18 26 18L58 18C61 18 62 19 62 22L62 24")


def share(g):
    g.circle(68, 26, 9)
    g.circle(28, 48, 9)
    g.circle(68, 70, 9)
    g.path("M36 44L60 30M36 52L60 66")


def instagram(g):
    g.rect(20, 20, 56, 56, rx=16)
    g.circle(48, 48, 13)
    _dot(g, 65, 31, 4)


def telegram(g):
    g.path("M16 46L80 20L68 76L46 62L38 76L36 58L80 20")
    g.path("M36 58L46 62")


def email(g):
    g.rect(16, 26, 64, 44, rx=6)
    g.path("M18 30L48 52L78 30")


def rate(g):
    g.polygon(star(48, 50, 32, 14, 5))


def info(g):
    g.circle(48, 48, 30)
    _dot(g, 48, 34, 4.5)
    g.path("M48 46L48 64")


def help(g):
    g.circle(48, 48, 30)
    g.path("M38 40C38 32 43 28 48 28C54 28 59 32 59 38C59 46 48 46 48 56")
    _dot(g, 48, 66, 4)


def language(g):
    g.path("M14 22L52 22L52 50L34 50L24 60L24 50L14 50Z")
    g.path("M44 42L44 70L62 70L72 80L72 70L82 70L82 42L60 42")
    # a Latin letter in one bubble and a Persian-like stroke in the other
    g.path("M26 44L33 28L40 44M29 38L37 38", stroke_width=3.5)
    g.path("M74 50C74 60 70 62 64 62C58 62 56 58 56 54", stroke_width=3.5)
    _dot(g, 66, 52, 2.5)


def bell(g):
    g.path("M28 64L28 44C28 30 36 22 48 22C60 22 68 30 68 44L68 64L74 70L22 70Z")
    g.path("M42 76C43 80 45 82 48 82C51 82 53 80 54 76")


def notification(g):
    bell(g)


def notification_off(g):
    bell(g)
    g.path("M16 16L80 80")


def video(g):
    g.rect(14, 26, 50, 44, rx=8)
    g.path("M64 42L82 30L82 66L64 54")
    g.path("M32 38L46 48L32 58Z", stroke_width=4)


def gift(g):
    g.rect(20, 40, 56, 38, rx=3)
    g.path("M16 30L80 30L80 40L16 40ZM48 30L48 78")
    g.path("M48 30C40 16 26 18 30 26C32 30 40 30 48 30C56 30 64 30 66 26C70 18 56 16 48 30")


def gift_open(g):
    # the box with its lid lifted off to one side and its ribbon loose
    g.rect(20, 48, 56, 32, rx=3)
    g.path("M48 48L48 80")
    g.path("M22 30L78 16L80 26L24 40Z")
    g.path("M50 23C40 10 28 14 32 21C34 25 42 24 50 23C58 21 66 18 66 13C68 6 56 6 50 23")


def province(g):
    g.path("M48 82C36 66 24 52 24 38C24 24 35 14 48 14C61 14 72 24 72 38C72 52 60 66 48 82Z")
    g.circle(48, 38, 9)


def lock(g):
    g.rect(24, 42, 48, 36, rx=6)
    g.path("M34 42L34 32C34 24 40 18 48 18C56 18 62 24 62 32L62 42")
    _dot(g, 48, 58, 4)
    g.path("M48 60L48 68", stroke_width=4)


def unlock(g):
    g.rect(24, 42, 48, 36, rx=6)
    g.path("M34 42L34 32C34 24 40 18 48 18C56 18 61 23 62 30")
    _dot(g, 48, 58, 4)


def check(g):
    g.path("M22 50L40 68L76 28")


def exit(g):
    g.path("M52 22L24 22L24 74L52 74")
    g.path("M40 48L80 48M66 34L80 48L66 62")


def rematch(g):
    g.path(arc(48, 48, 26, 200, 340))
    g.path("M70 24L72 36L60 38")
    g.path(arc(48, 48, 26, 20, 160))
    g.path("M26 72L24 60L36 58")


def change_turn(g):
    g.path("M20 36L70 36M58 24L70 36L58 48")
    g.path("M76 62L26 62M38 50L26 62L38 74")


def timer(g):
    g.circle(48, 52, 28)
    g.path("M48 52L48 36M48 52L60 60")
    g.path("M40 16L56 16M48 16L48 24")


def hourglass(g):
    g.path("M28 16L68 16M28 80L68 80")
    g.path("M32 16C32 34 44 40 44 48C44 56 32 62 32 80M64 16C64 34 52 40 52 48C52 56 64 62 64 80")
    g.path("M40 72L56 72", stroke_width=4)


def shop(g):
    g.path("M20 34L76 34L72 80L24 80Z")
    g.path("M36 44L36 28C36 20 41 16 48 16C55 16 60 20 60 28L60 44")


def refresh(g):
    g.path(arc(48, 48, 28, -60, 250))
    g.path("M62 14L63 26L51 28")


def plus(g):
    g.path("M48 22L48 74M22 48L74 48")


def search(g):
    g.circle(42, 42, 22)
    g.path("M58 58L78 78")


def crown(g):
    g.path("M18 68L14 30L32 44L48 20L64 44L82 30L78 68Z")
    g.path("M20 78L76 78")


def calendar(g):
    g.rect(18, 24, 60, 54, rx=6)
    g.path("M18 40L78 40M34 16L34 30M62 16L62 30")
    _dot(g, 36, 54, 3.5)
    _dot(g, 48, 54, 3.5)
    _dot(g, 60, 54, 3.5)
    _dot(g, 36, 66, 3.5)


def edit(g):
    g.path("M22 74L26 58L62 22L74 34L38 70Z")
    g.path("M54 30L66 42")


def add_friend(g):
    g.circle(40, 34, 13)
    g.path("M16 78C16 62 26 54 40 54C54 54 64 62 64 78")
    g.path("M74 30L74 50M64 40L84 40")


def menu(g):
    g.path("M22 30L74 30M22 48L74 48M22 66L74 66")


def link(g):
    g.path("M44 56L56 40")
    g.path("M40 44L30 56C24 62 26 70 32 74C38 78 44 76 48 70L52 64")
    g.path("M56 52L66 40C72 34 70 26 64 22C58 18 52 20 48 26L44 32")


def room_code(g):
    g.path("M36 20L28 76M64 20L56 76M20 38L78 38M18 60L76 60")


def paste(g):
    g.rect(22, 22, 52, 58, rx=6)
    g.rect(36, 14, 24, 14, rx=4)
    g.path("M34 46L62 46M34 60L54 60", stroke_width=4)


def smart_bot(g):
    bot(g)
    g.polygon(star(76, 20, 10, 4, 4), fill=GOLD, stroke="none")


def collect(g):
    g.rect(24, 48, 48, 30, rx=5)
    g.path("M48 14L48 40M36 28L48 40L60 28")


def hint_hand(g):
    # a hand pointing up at what to tap
    g.path("M40 56L40 18C40 11 50 11 50 18L50 46")
    g.path("M50 44C50 37 60 37 60 44L60 48M60 46C60 39 70 39 70 46L70 50M70 49C70 42 78 42 78 49"
           "L78 64C78 77 68 84 56 84L50 84C42 84 36 79 32 72L22 58C19 52 27 47 32 53L40 62")


def sweep(g):
    # a sweep clears the table: a broom with a glint
    g.path("M66 18L44 52")
    g.path("M36 46L56 58L50 80C40 80 26 74 18 66Z")
    g.path("M30 58L26 68M40 62L36 76", stroke_width=3.5)
    g.polygon(star(76, 66, 10, 3.5, 4), fill=GOLD, stroke="none")


def star_icon(g):
    g.polygon(star(48, 50, 32, 14, 5), fill=GOLD)


ICONS = {
    "play": play, "online": globe, "bot": bot, "smart_bot": smart_bot, "friends": friends,
    "bluetooth": bluetooth, "settings": gear, "sound_on": sound_on, "sound_off": sound_off,
    "music_on": music_on, "music_off": music_off, "back": back, "close": close, "home": home,
    "coin": coin, "ticket": ticket, "voucher": voucher, "trophy": trophy, "leaderboard": leaderboard,
    "achievements": medal, "profile": profile, "avatar": avatar, "card_back": card_back, "cards": cards,
    "chat": chat, "chat_mute": chat_mute, "emoji": emoji, "copy": copy, "paste": paste, "share": share,
    "instagram": instagram, "telegram": telegram, "email": email, "rate": rate, "star": star_icon,
    "info": info, "help": help, "language": language, "notification": notification,
    "notification_off": notification_off, "video": video, "gift": gift, "gift_open": gift_open, "province": province,
    "lock": lock, "unlock": unlock, "check": check, "exit": exit, "rematch": rematch,
    "change_turn": change_turn, "timer": timer, "hourglass": hourglass, "shop": shop,
    "refresh": refresh, "plus": plus, "search": search, "crown": crown, "calendar": calendar,
    "edit": edit, "add_friend": add_friend, "menu": menu, "link": link, "room_code": room_code,
    "collect": collect, "sweep": sweep, "hint_hand": hint_hand,
}


def icon_svg(name):
    svg = Svg(SIZE, SIZE)
    ICONS[name](_line_group(svg))
    return svg


def draw(g, name, colour=GOLD, width=STROKE):
    """Draws an icon into another picture (the achievements reuse them)."""
    ICONS[name](_line_group(g, colour, width))


def files():
    return [f"icons/{n}.svg" for n in sorted(ICONS)]


def build():
    return {f"icons/{n}.svg": icon_svg(n) for n in sorted(ICONS)}
