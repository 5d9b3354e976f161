"""Every script in scripts/ answers --help with its opening comment, exits 0 and starts no work;
the pre-commit hook that scripts/install-hooks writes refuses a badly formatted staged file."""

import os
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPTS = os.path.join(ROOT, "scripts")


def scripts():
    for name in sorted(os.listdir(SCRIPTS)):
        path = os.path.join(SCRIPTS, name)
        if os.path.isfile(path) and os.access(path, os.X_OK):
            yield name, path


def opening_comment(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()[1:]
    comment = []
    for line in lines:
        if not line.startswith("#"):
            break
        comment.append(line[2:] if line.startswith("# ") else line[1:])
    return comment


class ScriptsAnswerHelp(unittest.TestCase):
    def test_every_script_prints_its_opening_comment(self):
        names = []
        for name, path in scripts():
            names.append(name)
            for flag in ("--help", "-h"):
                with self.subTest(script=name, flag=flag):
                    # No work may start: a script that ignored the flag would build or install,
                    # which the empty PATH below makes fail at once with a non-zero exit.
                    env = {"PATH": "/usr/bin:/bin", "HOME": tempfile.gettempdir(),
                           "BC_JOBS": "2"}
                    done = subprocess.run([path, flag], capture_output=True, text=True,
                                          timeout=30, env=env, cwd=tempfile.gettempdir())
                    self.assertEqual(done.returncode, 0, done.stderr)
                    self.assertEqual(done.stdout.splitlines(), opening_comment(path))
                    self.assertEqual(done.stderr, "")
        self.assertIn("test", names)

    def test_a_bad_job_count_is_refused(self):
        done = subprocess.run([os.path.join(SCRIPTS, "test"), "-j", "many"], capture_output=True,
                              text=True, timeout=30)
        self.assertEqual(done.returncode, 2)
        self.assertIn("job count", done.stderr)


@unittest.skipUnless(shutil.which("clang-format") and shutil.which("git"), "needs clang-format and git")
class PreCommitHook(unittest.TestCase):
    def test_hook_refuses_a_badly_formatted_file_and_takes_a_good_one(self):
        with tempfile.TemporaryDirectory() as clone:
            git = ["git", "-C", clone, "-c", "user.name=t", "-c", "user.email=t@t"]
            subprocess.run(["git", "init", "-q", clone], check=True)
            os.makedirs(os.path.join(clone, "scripts", "lib"))
            for rel in ("scripts/install-hooks", "scripts/lib/common", ".clang-format"):
                shutil.copy2(os.path.join(ROOT, rel), os.path.join(clone, rel))
            subprocess.run([os.path.join(clone, "scripts", "install-hooks")], check=True,
                           capture_output=True)
            source = os.path.join(clone, "a.cpp")
            with open(source, "w") as f:
                f.write("int  main( ){return 0;}\n")
            subprocess.run(git + ["add", "a.cpp"], check=True)
            bad = subprocess.run(git + ["commit", "-q", "-m", "bad"], capture_output=True, text=True)
            self.assertNotEqual(bad.returncode, 0)
            self.assertIn("clang-format -i", bad.stderr)
            subprocess.run(["clang-format", "-i", source], check=True)
            subprocess.run(git + ["add", "a.cpp"], check=True)
            good = subprocess.run(git + ["commit", "-q", "-m", "good"], capture_output=True, text=True)
            self.assertEqual(good.returncode, 0, good.stderr)


if __name__ == "__main__":
    unittest.main()
