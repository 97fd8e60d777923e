#!/usr/bin/env python3
"""A bad table entry must stop the generator with a message naming the entry."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from tables import TableError, load  # noqa: E402

GOOD = """context = "Core"
[[component]]
class = "CreditComponent"
doc = "The coin balance."
fields = [{ name = "Value", type = "int" }]
events = ["added"]
"""
ORDER = 'core_events = ["Credit added"]\n'


class TablesTest(unittest.TestCase):
    def load(self, table, order=ORDER):
        with tempfile.TemporaryDirectory() as root:
            tables = pathlib.Path(root) / "components"
            tables.mkdir()
            (tables / "coins.toml").write_text(table)
            (pathlib.Path(root) / "order.toml").write_text(order)
            return load([tables], pathlib.Path(root) / "order.toml")

    def test_a_good_table_gives_the_component_and_its_listener_list(self):
        core = self.load(GOOD)["Core"]
        self.assertEqual([c.name for c in core.components], ["Credit", "CreditListener"])

    def test_bad_entries_are_named(self):
        cases = {
            "unknown field type 'money'": GOOD.replace('"int"', '"money"'),
            "doc line": GOOD.replace('doc = "The coin balance."\n', ""),
            "events may be": GOOD.replace('["added"]', '["changed"]'),
            "is taken by": GOOD + '[[component]]\nclass = "Credit"\ndoc = "Again."\n',
            "unknown key 'uniq'": GOOD + "uniq = true\n",
            "only Game components": GOOD + 'target = "self"\n',
        }
        for expected, table in cases.items():
            with self.subTest(expected):
                with self.assertRaises(TableError) as raised:
                    self.load(table)
                self.assertIn(expected, str(raised.exception))
                self.assertIn("CreditComponent" if "taken" not in expected else "Credit",
                              str(raised.exception))

    def test_the_order_must_list_every_event_once(self):
        with self.assertRaisesRegex(TableError, "CreditComponent: its added event is missing"):
            self.load(GOOD, order="core_events = []\n")
        with self.assertRaisesRegex(TableError, "listed twice"):
            self.load(GOOD, order='core_events = ["Credit added", "Credit added"]\n')


if __name__ == "__main__":
    unittest.main()
