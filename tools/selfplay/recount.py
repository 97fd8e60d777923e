#!/usr/bin/env python3
"""Recounts the matches that velmora-selfplay prints, one JSON line each.

Replays every match from its deals and moves with the rules of the game, written
out here on their own: the first table holds no jack and no two queens or kings,
each play must come from the mover's hand, seats take turns, a capture must add
up to eleven (a queen takes a queen, a king a king, a jack everything from ace to
jack), the stock deals when both hands are empty, and the cards left at the end
go to the last capturer. It then scores the cards each seat won (7 for most
clubs, 1 an ace, 1 a jack, 3 the ten of diamonds, 2 the two of clubs, 5 a sweep)
and compares sweeps and score with what each phone said. In a match between two
phones each phone's entry also carries its seat, the cards each seat won and its
own view of the table, the deals and the moves: all must agree with the record
and the recount, card by card.

usage: recount.py [FILE...]   (standard input without files)
Exits with 1 when any match does not recount.
"""
import json
import sys

RANKS = {"A": 1, "J": 11, "Q": 12, "K": 13, **{str(n): n for n in range(2, 11)}}
SUITS = "CDHS"
DECK = {f"{rank}{suit}" for rank in RANKS for suit in SUITS}
DEALS = 6
HAND = 4
SWEEP_NEEDS_STOCK = 8


def rank(card):
    return RANKS[card[:-1]]


def suit(card):
    return card[-1]


def points(won, sweeps):
    """The two seats' points from the cards they won and their sweeps."""
    clubs = [sum(1 for c in cards if suit(c) == "C") for cards in won]
    score = [5 * s for s in sweeps]
    score[0 if clubs[0] > clubs[1] else 1] += 7
    for seat, cards in enumerate(won):
        score[seat] += sum(1 for c in cards if rank(c) in (1, 11))
        score[seat] += 3 if "10D" in cards else 0
        score[seat] += 2 if "2C" in cards else 0
    return score


def takes(card, took, table):
    """Why the capture of `took` by `card` from `table` is not legal, or None."""
    if any(t not in table for t in took):
        return f"{card} takes {took}, not all on the table {table}"
    if len(set(took)) != len(took):
        return f"{card} takes a card twice: {took}"
    value = rank(card)
    if value == 11:
        swept = sorted(t for t in table if rank(t) <= 11)
        if sorted(took) != swept:
            return f"the jack {card} takes {took}, not every card up to a jack of {table}"
        return None
    if value in (12, 13):
        if not took or any(rank(t) != value for t in took):
            return f"{card} takes {took}: a picture takes only its own rank"
        return None
    if sum(rank(t) for t in took) + value != 11:
        return f"{card} takes {took}: not eleven"
    return None


def replay(match):
    """The problems of one match, and the seats' sweeps and points as recounted."""
    problems = []
    table = list(match["table"])
    deals = match["deals"]
    cards = list(table) + [c for deal in deals for hand in deal for c in hand]
    if sorted(cards) != sorted(DECK):
        missing = sorted(DECK - set(cards))
        twice = sorted({c for c in cards if cards.count(c) > 1})
        problems.append(f"the table and deals are not one deck (missing {missing}, twice {twice})")
    if len(table) != HAND or len(deals) != DEALS or any(len(h) != HAND for d in deals for h in d):
        problems.append(f"{len(table)} table cards and {len(deals)} deals")
    first = [rank(c) for c in table]
    if 11 in first or first.count(12) > 1 or first.count(13) > 1:
        problems.append(f"the first table {table} holds a jack or two of a picture")
    if not deals:
        return problems, [0, 0], [0, 0], [[], []]

    hands = [set(deals[0][0]), set(deals[0][1])]
    dealt = 1
    stock = 52 - HAND - 2 * HAND
    won = [[], []]
    sweeps = [0, 0]
    last_capturer = None
    last_mover = None
    for number, move in enumerate(match["moves"], 1):
        seat, card, took = move["seat"], move["card"], move["took"]
        where = f"move {number} ({seat}: {card})"
        if seat not in (1, 2):
            problems.append(f"{where}: no such seat")
            continue
        if not hands[0] and not hands[1]:
            if dealt >= len(deals):
                problems.append(f"{where}: a play after the last deal")
                break
            hands = [set(deals[dealt][0]), set(deals[dealt][1])]
            dealt += 1
            stock -= 2 * HAND
        hand = hands[seat - 1]
        if card not in hand:
            problems.append(f"{where}: not in the mover's hand {sorted(hand)}")
            continue
        if last_mover == seat:
            problems.append(f"{where}: the same seat moves twice")
        only_jacks = all(rank(c) == 11 for c in hand)
        if rank(card) == 11 and not table and len(hand) > 1 and not only_jacks:
            problems.append(f"{where}: a jack led onto an empty table")
        hand.discard(card)
        last_mover = seat
        if rank(card) == 11 and not any(rank(t) <= 11 for t in table) and not took:
            table.append(card)  # a jack finds nothing: it stays
            continue
        if not took:
            table.append(card)
            continue
        why = takes(card, took, table)
        if why:
            problems.append(f"{where}: {why}")
            continue
        for t in took:
            table.remove(t)
        won[seat - 1] += took + [card]
        last_capturer = seat
        if not table and stock >= SWEEP_NEEDS_STOCK:
            if rank(card) != 11:
                sweeps[seat - 1] += 1
            elif all(rank(t) == 11 for t in took):
                sweeps[seat - 1] += 2
    if hands[0] or hands[1] or dealt != len(deals):
        problems.append(f"the moves end with cards in hand or deals left ({dealt} dealt)")
    # What the table still holds goes to the last capturer, or else to the last mover.
    to = last_capturer or last_mover
    if to is not None:
        won[to - 1] += table
    if sum(len(w) for w in won) != 52:
        problems.append(f"{sum(len(w) for w in won)} cards won, not 52")
    return problems, sweeps, points(won, sweeps), [sorted(w) for w in won]


def peer_problems(i, phone, match, won):
    """Where one of two phones saw its match otherwise than the record and the recount."""
    problems = []
    for key in ("table", "deals", "moves"):
        if phone.get(key) != match[key]:
            problems.append(f"phone {i} (seat {phone['seat']}) saw other {key}")
    for seat in (1, 2):
        if sorted(phone["won"][seat - 1]) != won[seat - 1]:
            problems.append(
                f"phone {i} gives seat {seat} {sorted(phone['won'][seat - 1])}, "
                f"recount {won[seat - 1]}")
    return problems


def check(line):
    match = json.loads(line)
    problems, sweeps, score, won = replay(match)
    for odd in match.get("oddities", []):
        problems.append(f"seen on the table: {odd}")
    if not match.get("phones"):
        problems.append("no phone named a winner")
    for i, phone in enumerate(match.get("phones", []), 1):
        if phone["sweeps"] != sweeps:
            problems.append(f"phone {i} counts sweeps {phone['sweeps']}, recount {sweeps}")
        if phone["score"] != score:
            problems.append(f"phone {i} scores {phone['score']}, recount {score}")
        if "seat" in phone:
            problems += peer_problems(i, phone, match, won)
    seats = sorted(p["seat"] for p in match.get("phones", []) if "seat" in p)
    if seats and seats != [1, 2]:
        problems.append(f"the phones hold seats {seats}, not 1 and 2")
    return match.get("seed"), problems


def main(paths):
    lines = []
    for path in paths or ["-"]:
        stream = sys.stdin if path == "-" else open(path, encoding="utf-8")
        lines += [line for line in stream if line.strip()]
    bad = 0
    refused = 0
    for line in lines:
        refused += line.count(" refused ")
        try:
            seed, problems = check(line)
        except (ValueError, KeyError, TypeError, IndexError) as error:
            seed, problems = "?", [f"unreadable line: {error!r}"]
        if problems:
            bad += 1
            for problem in problems:
                print(f"seed {seed}: {problem}")
    print(f"recount: {len(lines) - bad} passed, {bad} failed; "
          f"{refused} phones refused a message of the other")
    return 1 if bad or not lines else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
