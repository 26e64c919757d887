#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The student's page's size and its first sentence, in headless Chromium.

Not a test: it measures. Two exercises of the corpus, every accusative singular
candidate graded: a passage of 20 sentences of Cicero's Laelius, and the whole of
Caesar's first book of the Gallic war. For each page: its size, and the time from
the navigation's start to the first sentence drawn ("premiere-phrase") and to the
whole page ready ("page-prete"), timed inside the page, median of five loads,
each in a fresh browser.

usage: student_page_bench.py BUILD_DIR CORPUS_DIR
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from cdp import Browser  # noqa: E402


def main():
    build, corpus = sys.argv[1], sys.argv[2]
    cli, maker = os.path.join(build, "bin", "varnelio-cli"), os.path.join(build, "bin", "page_exercise_maker")
    work = tempfile.mkdtemp(prefix="varnelio-page-bench-")
    with open(os.path.join(corpus, "caesar-bellum-gallicum.txt"), "rb") as f:
        caesar = f.read()
    book1 = os.path.join(work, "caesar-1.txt")
    with open(book1, "wb") as f:
        f.write(caesar[:caesar.index(b"LIBER SECVNDVS")])
    cases = [("Cicero, Laelius, 20 phrases", os.path.join(corpus, "cicero-de-amicitia.txt"), "40", "20"),
             ("Caesar, BG livre 1 entier", book1, "1", "1000000")]
    print("| page | formes | taille | 1re phrase (ms) | page prête (ms) |")
    print("|---|---:|---:|---:|---:|")
    for name, source, first, count in cases:
        folder = os.path.join(work, str(len(os.listdir(work))))
        os.mkdir(folder)
        subprocess.run([maker, "passage", source, first, count, folder], check=True)
        exo, page = os.path.join(folder, "exercice.exo"), os.path.join(folder, "page.html")
        subprocess.run([cli, "exercise", "acc-sg", os.path.join(folder, "texte.txt"), os.path.join(folder, "prof.DAT"),
                        exo], check=True, capture_output=True)
        subprocess.run([cli, "student-page", exo, page], check=True)
        firsts, readies, forms = [], [], 0
        for _ in range(5):
            browser = Browser(shutil.which("chromium"))
            try:
                tab = browser.open_page()
                tab.navigate("file://" + page)
                tab.wait_for("document.documentElement.dataset.pret")
                firsts.append(tab.evaluate("performance.getEntriesByName('premiere-phrase')[0].startTime"))
                readies.append(tab.evaluate("performance.getEntriesByName('page-prete')[0].startTime"))
                forms = tab.evaluate("document.querySelectorAll('#texte .forme').length")
            finally:
                browser.close()
        print("| %s | %d | %.0f KB | %.0f | %.0f |" % (name, forms, os.path.getsize(page) / 1024,
                                                   statistics.median(firsts), statistics.median(readies)))
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
