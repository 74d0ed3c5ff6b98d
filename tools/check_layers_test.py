#!/usr/bin/env python3
"""Tests the layering check: the real tree passes, and planted includes that break the order fail."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = pathlib.Path(__file__).resolve().parent
CHECK = TOOLS / "check_layers.py"
SRC = TOOLS.parent / "src"


def run_check(src_dir):
    return subprocess.run([sys.executable, str(CHECK), str(src_dir)], capture_output=True, text=True)


class CopiedTree(unittest.TestCase):
    """Plants one include into a copy of the real source tree."""

    @classmethod
    def setUpClass(cls):
        cls._tmp = tempfile.TemporaryDirectory()
        cls.src = pathlib.Path(cls._tmp.name) / "src"
        shutil.copytree(SRC, cls.src, ignore=shutil.ignore_patterns("*.txt"))

    @classmethod
    def tearDownClass(cls):
        cls._tmp.cleanup()

    def setUp(self):
        self._planted = {}

    def tearDown(self):
        # Puts every planted file back as it was, so each case starts from the real tree.
        for path, text in self._planted.items():
            if text is None:
                path.unlink()
            else:
                path.write_text(text, encoding="utf-8")
        self._planted = {}

    def plant(self, rel, include):
        """Plants `include` in quotes, or as written when it starts with '<' or '"'."""
        path = self.src / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        text = path.read_text(encoding="utf-8") if path.exists() else None
        self._planted.setdefault(path, text)
        line = f"#include {include}\n" if include[0] in '<"' else f'#include "{include}"\n'
        path.write_text((text or "#pragma once\n") + line, encoding="utf-8")

    def test_real_tree_passes(self):
        result = run_check(self.src)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_planted_includes(self):
        # (file the include is planted in, included file, whether the check must fail)
        cases = [
            ("data/DefineClass.h", "events/events/EventManager.h", True),      # header reaches a later layer
            ("player/heroes/UnitData.h", "screens/title/TitleScreen.h", True),
            ("net/URLData.h", "app/Main.h", True),
            ("ui/UIManager.h", "battle/BattleManager.h", True),
            ("engine/Engine.cpp", "data/DefineClass.h", True),         # stand-in reaches game code
            ("toolkit/TextMesh.h", "ui/UIManager.h", True),
            ("platform/Settings.cpp", "engine/Engine.h", True),       # platform sits below engine
            ("engine/Object.h", "toolkit/TextMesh.h", True),          # engine sits below toolkit
            ("data/NewFolderUser.h", "newfolder/Thing.h", False),    # unknown folders are not ours
            ("newfolder/Thing.h", "data/DefineClass.h", True),       # an unlisted game folder
            ("data/DefineClass.cpp", "events/events/EventManager.h", False),  # sources may call across
            ("app/Main.h", "ui/UIManager.h", False),                  # app and ui share a layer
            ("ui/UIManager.h", "app/Main.h", False),
            ("screens/title/TitleScreen.h", "data/DefineClass.h", False),  # downward
            ("toolkit/TextMesh.h", "engine/Object.h", False),
            ("engine/Object.h", "platform/Log.h", False),
            ("net/NetSenders.cpp", "social/guild/GuildManager.h", True),  # kept apart in sources too
            ("net/NetManager.cpp", "events/missions/MissionManager.h", True),
            ("net/NetManager.cpp", "ui/PopUpManager.h", True),
            ("net/NativeBinding.cpp", "ui/PopUpManager.h", False),      # only the web client is kept from ui
            ("app/GameReplyPolicy.cpp", "screens/lobby/TutoManager.h", False),
            ("battle/units/UnitDamage.cpp", "modes/raid/RaidManager.h", True),  # the battle asks the modes' interface
            ("battle/flow/BattleManagerStates.cpp", "modes/realtime/ThreeBattleManager.h", True),
            ("modes/GameBattleModes.cpp", "battle/units/ComponentController.h", False),
            ("battle/units/UnitHeal.cpp", "../../modes/pvp/ThreeBattleManager.h", True),  # a path around the check
            ("battle/units/UnitHeal.cpp", '"../UnitView.h"', True),                  # even within its own layer
            ("data/DefineClass.h", "<events/EventManager.h>", True),      # a project include in angle brackets
            ("engine/Engine.cpp", "<engine/Object.h>", True),
            ("engine/Engine.cpp", "<nlohmann/json.hpp>", False),          # third-party headers are written so
            ("ui/UIManager.cpp", "screens/lobby/LobbyUI3.h", True),       # ui/ includes no screen, in sources too
            ("ui/popups/NoticePopups.h", "screens/lobby/tutorial/TutoManager.h", True),
            ("ui/UIManager.cpp", "ui/Tutorial.h", False),
            ("screens/lobby/LobbyUI3.cpp", "modes/arena/screens/ArenaUI.h", True),  # a mode's screens are leaves
            ("app/Main.cpp", "social/guild/screens/GuildUI.h", True),
            ("modes/arena/RankBattleManager.cpp", "modes/arena/screens/ArenaUI.h", True),  # its manager neither
            ("modes/GameBattleModes.cpp", "modes/raid/screens/RaidRoomUI.h", True),
            ("events/missions/screens/MissionUI.cpp", "modes/arena/screens/ArenaUI.h", False),
            ("modes/arena/screens/ArenaUI.cpp", "modes/arena/RankBattleManager.h", False),
            ("screens/lobby/LobbyUI3.cpp", "modes/arena/RankBattleManager.h", False),  # its manager is no leaf
            ("battle/flow/fx/CameraManager.cpp", "screens/lobby/Dungeon_UIBtn.h", True),  # the battle asks no screen
            ("battle/flow/CartoonStory.cpp", "screens/lobby/tutorial/UITalkManager.h", True),
            ("battle/flow/CartoonStory.cpp", "ui/Tutorial.h", False),
            ("events/missions/MissionManager.cpp", "screens/lobby/UILobbyToDoList.h", True),  # nor a manager
            ("social/guild/GuildManager.cpp", "screens/lobby/tutorial/TutoManager.h", True),
            ("modes/arena/RankBattleManager.h", "screens/heroes/UnitIconCompare.h", True),
            ("shop/store/StoreManager.cpp", "screens/items/ItemIconCompare.h", True),
            ("events/missions/screens/MissionMainUI.cpp", "screens/lobby/LobbyUI3.h", False),  # their screens may
            ("../tests/ui/kit_test.cpp", "../app/shell/ShellHarness.h", True),  # the folders beside src/ too
            ("../bench/lobby_idle.cpp", "<ui/UIManager.h>", True),
            ("../apps/client/Driver.cpp", '"../../src/ui/UIManager.h"', True),
            ("../apps/client/Driver.cpp", "ui/UIManager.h", False),
        ]
        for rel, include, must_fail in cases:
            with self.subTest(file=rel, include=include):
                self.setUp()
                try:
                    self.plant(rel, include)
                    result = run_check(self.src)
                    if must_fail:
                        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                        self.assertIn(f"{rel.removeprefix('../')}:", result.stdout)
                    else:
                        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                finally:
                    self.tearDown()

    def test_every_offence_is_listed(self):
        self.plant("data/DefineClass.h", "events/events/EventManager.h")
        self.plant("player/heroes/UnitData.h", "shop/ShopManager.h")
        result = run_check(self.src)
        self.assertEqual(result.returncode, 1)
        lines = [l for l in result.stdout.splitlines() if l.strip()]
        self.assertEqual(len(lines), 2, result.stdout)

    def test_missing_folder_is_an_error(self):
        result = run_check(self.src / "absent")
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    unittest.main(verbosity=2)
