"""The balance report: its figures are the ones the runs produced.

The end-to-end case plays levels 1 and 2 with one seed through the real binary and reads the
report back (the Markdown table, the chart's points, the figures file) against the runs' own
records. The fixture cases check the arithmetic of the figures on runs made up for the purpose.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "balance")
sys.path.insert(0, HERE)
sys.path.insert(0, TOOL)
import bc_e2e as e2e  # noqa: E402
import figures  # noqa: E402

MODELS = ["casual", "steady", "expert"]


def markdown_rows(text):
    """The level table of report.md as dicts keyed by its header."""
    lines = [line for line in text.splitlines() if line.startswith("| ")]
    head = [cell.strip() for cell in lines[0].strip("|").split("|")]
    return {int(row["Level"]): row for row in
            (dict(zip(head, (c.strip() for c in line.strip("|").split("|"))))
             for line in lines[1:])}


class ReportOfTheFirstLevels(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.TemporaryDirectory()
        command = [sys.executable, os.path.join(TOOL, "balance.py"), "--binary", e2e.BINARY,
                   "--levels", "1-2", "--seeds", "1", "--jobs", "3", "--out", cls.out.name]
        if e2e.ASSETS:
            command += ["--assets", e2e.ASSETS]
        cls.done = subprocess.run(command, capture_output=True, text=True, timeout=240)

        def read(name):
            with open(os.path.join(cls.out.name, name)) as f:
                return f.read()
        cls.runs = json.loads(read("runs.json"))
        cls.summary = json.loads(read("figures.json"))["summary"]
        cls.table = markdown_rows(read("report.md"))
        cls.chart = ElementTree.fromstring(read("chart.svg"))
        cls.page = read("report.html")

    @classmethod
    def tearDownClass(cls):
        cls.out.cleanup()

    def run_of(self, level, model):
        [run] = [r for r in self.runs if r["level"] == level and r["model"] == model]
        return run

    def test_every_run_played_its_level_to_the_end(self):
        self.assertEqual(self.done.returncode, 0, self.done.stdout + self.done.stderr)
        self.assertEqual(sorted((r["level"], r["model"]) for r in self.runs),
                         sorted((level, m) for level in (1, 2) for m in MODELS))
        for run in self.runs:
            final = run["final_state"]
            self.assertNotIn("error", run)
            # A completed level has already moved the game on to the next one.
            self.assertEqual(final["level"], run["level"] + (run["result"] == "complete"))
            self.assertEqual(final["Seconds_Left"], 0)
            self.assertEqual((run["score"], run["target"], run["result"], run["stars"]),
                             (final["Score"], final["target"], final["result"], final["stars"]))
            # The game decides by its own rule; the bot only reports it.
            self.assertEqual(run["result"] == "complete", run["score"] >= run["target"])
            self.assertGreater(run["served"], 0)
            self.assertLessEqual(run["coins_collected"], run["served"] * 2)

    def test_the_steady_player_wins_level_1_and_the_models_rank_by_speed(self):
        steady = self.run_of(1, "steady")
        self.assertEqual(steady["result"], "complete")
        self.assertGreaterEqual(steady["score"], 50)
        scores = [self.run_of(1, m)["score"] for m in MODELS]
        self.assertLess(scores[0], scores[1])
        self.assertLess(scores[1], scores[2])

    def test_the_table_holds_each_runs_figures(self):
        for level in (1, 2):
            row = self.table[level]
            of_level = [r for r in self.runs if r["level"] == level]
            self.assertEqual(int(row["Target"]), of_level[0]["target"])
            lengths = [n for r in of_level for n in r["order_lengths"]]
            self.assertAlmostEqual(float(row["Mean order length"]),
                                   sum(lengths) / len(lengths), places=2)
            for model in MODELS:
                run = self.run_of(level, model)
                self.assertEqual(int(row["%s median score" % model]), run["score"])
                self.assertEqual(row["%s wins" % model],
                                 "1/1" if run["result"] == "complete" else "0/1")
                self.assertEqual(int(row["%s stars" % model]), run["final_state"]["stars"])
        # What level 1 offers, as the runs saw it on the desk and at the counter.
        self.assertEqual(self.table[1]["Ingredients in play"], "5: 1 4 5 9 13")
        kinds = self.table[1]["Customer kinds"].split(": ")[1].split(", ")
        self.assertIn("Girl", kinds)
        self.assertLessEqual(set(kinds), {"Girl", "Boy", "Woman2"})
        self.assertEqual([50, 60], [int(self.table[n]["Target"]) for n in (1, 2)])

    def test_the_chart_draws_each_median_where_its_figures_put_it(self):
        svg = "{http://www.w3.org/2000/svg}"
        target_y = float(self.chart.find(".//%sline[@class='target']" % svg).get("y1"))
        points = self.chart.findall(".//%scircle[@class='median']" % svg)
        self.assertEqual(len(points), 2 * len(MODELS))
        for point in points:
            run = self.run_of(int(point.get("data-level")), point.get("data-model"))
            share = run["score"] / run["target"]
            self.assertAlmostEqual(float(point.get("data-ratio")), share, places=3)
            # Above the dashed target line exactly when the level was won.
            self.assertEqual(float(point.get("cy")) < target_y, share > 1.0)
        self.assertIn("<svg", self.page)
        self.assertIn("won without boosters by the steady player", self.page)


def made_up_run(level, model, seed, score, target=100, won=None, lengths=(3,)):
    return {"level": level, "model": model, "seed": seed, "score": score, "target": target,
            "result": "complete" if (score >= target if won is None else won) else "over",
            "stars": 3 if score >= 120 else 2 if score >= 80 else 1 if score >= 20 else 0,
            "order_lengths": list(lengths), "kinds": ["Girl"], "ingredients": [1],
            "timed_out": 0, "wrong_taps": 0}


class FiguresOfMadeUpRuns(unittest.TestCase):
    # Level: scores of the two seeds of "slow" and "fast"; level 4 is missing on purpose.
    SCORES = {1: ((300, 310), (400, 400)), 2: ((150, 90), (390, 410)),
              3: ((100, 110), (300, 300)), 5: ((40, 60), (100, 100)),
              6: ((95, 97), (300, 300))}

    def setUp(self):
        runs = []
        for level, per_model in self.SCORES.items():
            for model, scores in zip(("slow", "fast"), per_model):
                runs += [made_up_run(level, model, seed, score)
                         for seed, score in enumerate(scores, 1)]
        runs.append(dict(made_up_run(2, "fast", 3, 0), error="BotError: stuck"))
        self.summary = figures.summarise(runs, ["slow", "fast"])

    def test_medians_spread_and_wins_per_level(self):
        slow_2 = self.summary["rows"][1]["models"]["slow"]
        self.assertEqual((slow_2["median_score"], slow_2["min_ratio"], slow_2["max_ratio"]),
                         (120, 0.9, 1.5))
        self.assertEqual((slow_2["wins"], slow_2["runs"], slow_2["win_rate"]), (1, 2, 0.5))
        # A failed run is listed, not counted.
        self.assertEqual(self.summary["rows"][1]["models"]["fast"]["runs"], 2)
        self.assertEqual(self.summary["errors"],
                         [{"level": 2, "model": "fast", "seed": 3, "error": "BotError: stuck"}])

    def test_first_failures(self):
        self.assertEqual(self.summary["first_failures"],
                         {"slow": {"first_loss": 2, "first_mostly_lost": 5},
                          "fast": {"first_loss": None, "first_mostly_lost": None}})

    def test_steps_are_falls_between_neighbours_as_a_share(self):
        slow = self.summary["steps"]["slow"]
        # Largest share first; 3 -> 5 are no neighbours, and 5 -> 6 rises.
        self.assertEqual([(s["from"], s["to"]) for s in slow], [(1, 2), (2, 3)])
        self.assertAlmostEqual(slow[0]["fall"], 1 - 1.2 / 3.05)
        self.assertAlmostEqual(slow[1]["fall"], 1 - 1.05 / 1.2)
        self.assertEqual(self.summary["largest_steps"]["fast"]["from"], 2)
        self.assertAlmostEqual(self.summary["largest_steps"]["fast"]["fall"], 0.25)

    def test_stars_add_up_the_median_of_each_level(self):
        self.assertEqual(self.summary["stars"]["slow"], {"stars": 3 + 2.5 + 2 + 1 + 2, "of": 15})


if __name__ == "__main__":
    unittest.main()
