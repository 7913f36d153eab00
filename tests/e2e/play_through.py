#!/usr/bin/env python3
"""The whole loop of the game in the real binary, played from outside on the
current X display (run it under xvfb-run; scripts/e2e does):

  start, the start-up scenes, the menu, New Game, the legacy's cards on the
  table, a card dragged onto the verb, its window, Start, the countdown, the
  results collected, Leave from the pause menu (which saves), Quit from the
  menu; start again and Continue restores
  the table; quit, delete the local save, start again and Continue restores it
  from the local games service's cloud copy; play to an ending, the end
  screen, the legacy choice, and the next run begins with the chosen legacy.

The game runs on its own content with two short recipes laid before the
others (tests/e2e/content), so a shift takes seconds and the third scrip ends
the run. Pictures of every step go to the artefact folder; with --looks, the
menu, the table and an open window are also pictured at phone shapes and in
Russian and simplified Chinese."""

import argparse
import sys
import time
from pathlib import Path

# No compiled copy of the driver is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
from kestal_driver import Failure, Game, quick_resources, write_settings  # noqa: E402

START_CARD = "job_tallyhouse"
VERB = "work"
# The table's button that opens the pause menu.
TABLE_SETTINGS = r"^MenuCanvas/SettingsButton$"


def log(line):
    print(f"[e2e {time.strftime('%H:%M:%S')}] {line}", flush=True)


def table_cards(layout):
    """The cards lying on the table (not in a window), by name, stacks once."""
    return [t[0].rsplit("/", 1)[-1] for t in layout.find(r"/Card_[^/]*$", False) if "/Window_" not in t[0]]


def through_start_up(game, shots=True):
    """From the first scene to the menu, a picture of each start-up scene;
    a key in the quote scene lets the menu in without its five seconds."""
    seen = []

    def new_scene(layout):
        for scene in layout.scenes:
            if scene not in seen:
                seen.append(scene)
                if shots and scene in ("LogoScene", "QuoteScene"):
                    game.picture(scene)
                if scene == "QuoteScene":
                    time.sleep(0.8)
                    game.key("space")
        return "MenuScene" in layout.scenes and layout.one(r"/NewGame$")

    game.wait_for("the menu", new_scene, timeout=40)
    time.sleep(0.6)  # the cover fades off the menu
    log(f"scenes on the way: {seen}")
    return game.layout()


def to_table(game, button):
    game.press_until(rf"/{button}$", "the table", lambda l: "GameScene" in l.scenes)
    return game.wait_for("the legacy's cards and the verb",
                         lambda l: l if l.one(rf"/Verb_{VERB}$", False) and l.one(rf"/Card_{START_CARD}$", False)
                         else None)


def run_recipe(game, expect_results=True, pictures=True):
    """Drags the starting card onto the verb, starts the recipe its window
    names and, when it gives results, collects them."""
    close_windows(game)
    layout = game.layout()
    game.drag(layout.one(rf"/Card_{START_CARD}$", False), layout.one(rf"/Verb_{VERB}$", False))
    game.wait_thing(rf"/Window_{VERB}$", enabled=False)
    slotted = game.wait_for("the card in the window's slot",
                            lambda l: l.one(rf"/Window_{VERB}/.*Card_{START_CARD}$", False), timeout=10)
    if pictures:
        game.picture("window-with-card")
    game.press_until(rf"/Window_{VERB}/.*StartButton$", "the recipe under way",
                     lambda l: not l.one(rf"/Window_{VERB}/.*StartButton$"))
    time.sleep(1.0)
    if pictures:
        game.picture("countdown")
    if not expect_results:
        return slotted
    game.wait_thing(rf"/Window_{VERB}/.*CollectButton$", timeout=20)
    time.sleep(0.5)
    if pictures:
        game.picture("results")
    game.press_until(rf"/Window_{VERB}/.*CollectButton$", "the results on the table",
                     lambda l: "Card_funds" in table_cards(l) and f"Card_{START_CARD}" in table_cards(l))


def close_windows(game):
    """Windows saved open come back open after a load; a player closes one
    to reach the verb under it."""
    if game.layout().one(r"/Window_[^/]*/.*Close$"):
        game.press_until(r"/Window_[^/]*/.*Close$", "the window closed",
                         lambda l: not l.one(r"/Window_[^/]*/.*Close$"))
        time.sleep(0.5)


def leave_and_quit(game):
    """The player's way out: the pause menu's Leave saves and goes to the
    menu, whose Quit ends the game with exit code 0."""
    game.press_until(TABLE_SETTINGS, "the pause menu", lambda l: l.one(r"/PauseActions/Leave$"))
    time.sleep(0.5)
    game.picture("pause-menu")
    game.press_until(r"/PauseActions/Leave$", "the menu", lambda l: "MenuScene" in l.scenes)
    if not (game.data_dir / "save.txt").exists():
        raise Failure("Leave reached the menu without a save")
    game.press_until(r"/Exit$", "the game's end", lambda l: False, wait=1.0)
    code = game.wait_exit()
    if code != 0:
        raise Failure(f"Quit ended the game with exit code {code}")


def board(game):
    layout = game.layout()
    return sorted(table_cards(layout)), sorted(layout.names(r"/Verb_[^/]*$"))


def continue_from(game, args, copy, menu_picture, before):
    """Starts the game again and continues, expecting the board saved before
    from the local save or the cloud copy."""
    game.start(size=args.size, name=f"continue-{copy}")
    through_start_up(game, shots=False)
    game.picture(menu_picture)
    to_table(game, "Continue")
    time.sleep(1.0)
    game.picture(f"continued-{copy}")
    after = board(game)
    if after != before:
        raise Failure(f"Continue from the {copy} copy gave {after}, the saved board was {before}")
    log(f"Continue restored the board from the {copy} copy")


def play(args):
    artefacts = Path(args.artefacts)
    work = artefacts / "work"
    resources = quick_resources(args.resources, args.quick_content, work / "resources")
    data = work / "data"
    write_settings(data, {})
    game = Game(args.kestal, data, resources, artefacts, log)
    try:
        game.start(size=args.size, name="first-run")
        through_start_up(game)
        game.picture("menu-new")
        layout = to_table(game, "NewGame")
        game.picture("table-new-run")
        log(f"the legacy's cards: {sorted(table_cards(layout))}")
        run_recipe(game)
        game.picture("collected")
        before = board(game)
        leave_and_quit(game)
        log(f"board saved on leaving: {before}")

        continue_from(game, args, "local", "menu-with-save", before)
        game.stop()

        (data / "save.txt").unlink()
        continue_from(game, args, "cloud", "menu-cloud-only", before)
        # A loaded game waits paused for the player, its windows open as saved;
        # the window may cover the pause button.
        close_windows(game)
        game.press_until(r"/PauseButton$", "the clock running", lambda l: True)

        run_recipe(game, expect_results=False, pictures=False)
        game.wait_scene("EndScene", timeout=40)
        game.wait_thing(r"/NewGame$", timeout=20)
        time.sleep(1.0)
        game.picture("end-screen")
        game.press_until(r"/NewGame$", "the legacy choice", lambda l: "NewGameScene" in l.scenes)
        # Another legacy than the one just played, so the next run shows it was
        # the choice that counted.
        game.press_until(r"/Legacy_1$", "a legacy chosen", lambda l: l.one(r"/StartGame$"))
        time.sleep(1.0)
        game.picture("legacy-choice")
        offered = sorted(set(game.layout().names(r"/Elements/.*Card_[^/]*$")))
        log(f"the chosen legacy begins with {offered}")
        game.press_until(r"/StartGame$", "the next run", lambda l: "GameScene" in l.scenes)
        layout = game.wait_for("the next run's cards",
                               lambda l: l if len(table_cards(l)) > 0 and l.one(r"/Verb_", False) else None)
        time.sleep(1.0)
        game.picture("next-run")
        started = sorted(set(table_cards(layout)))
        log(f"the next run's cards: {started}")
        if not offered or started != offered:
            raise Failure(f"the next run began with {started}, the legacy chosen offers {offered}")
        game.stop()
    finally:
        game.kill()


def looks(args):
    """The menu, the table and a window with its card in each culture and
    phone shape asked for, pictured."""
    artefacts = Path(args.artefacts)
    resources = quick_resources(args.resources, args.quick_content, artefacts / "work" / "resources")
    for culture in args.cultures:
        for size in args.shapes:
            name = f"{culture}-{size[0]}x{size[1]}"
            data = artefacts / "work" / f"looks-{name}"
            write_settings(data, {"Culture": culture})
            game = Game(args.kestal, data, resources, artefacts, log)
            try:
                game.start(size=size, name=name)
                through_start_up(game, shots=False)
                game.picture(f"{name}-menu")
                to_table(game, "NewGame")
                time.sleep(1.0)
                game.picture(f"{name}-table")
                layout = game.layout()
                game.drag(layout.one(rf"/Card_{START_CARD}$", False), layout.one(rf"/Verb_{VERB}$", False))
                game.wait_thing(rf"/Window_{VERB}/.*StartButton$", timeout=10)
                time.sleep(0.6)
                game.picture(f"{name}-window")
                game.stop()
            finally:
                game.kill()


def logged_errors(artefacts):
    """Error lines the game logged in any of its runs."""
    return [f"{out.name}: {line.strip()}" for out in sorted(Path(artefacts).glob("*.out.txt"))
            for line in out.read_text(errors="replace").splitlines() if line.startswith("[error]")]


def size_arg(text):
    width, height = text.lower().split("x")
    return int(width), int(height)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kestal", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--quick-content", default=str(Path(__file__).resolve().parent / "content"))
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("--size", type=size_arg, default=(1280, 720))
    parser.add_argument("--looks", action="store_true")
    parser.add_argument("--cultures", nargs="*", default=["ru", "zh-hans"])
    parser.add_argument("--shapes", nargs="*", type=size_arg, default=[(1600, 720)])
    args = parser.parse_args()
    Path(args.artefacts).mkdir(parents=True, exist_ok=True)
    started = time.time()
    try:
        play(args)
        if args.looks:
            looks(args)
        errors = logged_errors(args.artefacts)
        if errors:
            raise Failure("the game logged errors:\n  " + "\n  ".join(errors))
    except Failure as failure:
        log(f"FAILED: {failure}")
        return 1
    log(f"the whole loop played in {time.time() - started:.0f} s; pictures in {args.artefacts}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
