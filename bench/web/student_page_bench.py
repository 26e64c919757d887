#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The student's page's size and its first sentence, in headless Chromium.

Not a test: it measures. Two exercises of the corpus, every accusative singular
candidate graded: 20 sentences of Cicero's Laelius (the page holds the whole
text, the exercise's passage is shown), and the whole of Caesar's first book of
the Gallic war. For each page: its size, and the time from
the navigation's start to the first sentence drawn ("premiere-phrase") and to the
whole page ready ("page-prete"), timed inside the page, median of seven loads,
each in a fresh browser; a blank page timed the same way tells what the browser
and the machine's load cost before the page's own work.

usage: student_page_bench.py BUILD_DIR CORPUS_DIR [FOLDER_FOR_THE_PAGES]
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
    # The Laelius whole, the exercise on 20 of its sentences; Caesar's first book whole.
    cases = [("Cicero, Laelius, phrases 40 à 59", os.path.join(corpus, "cicero-de-amicitia.txt"), ["--phrases", "40-59"]),
             ("Caesar, BG livre 1 entier", book1, [])]
    # A page of one line, timed the same way: what the browser costs before any
    # page's own work, on this machine at this moment.
    blank = os.path.join(work, "vide.html")
    with open(blank, "w") as f:
        f.write('<!DOCTYPE html><meta charset="utf-8"><p>x</p><script>performance.mark("premiere-phrase");'
                'performance.mark("page-prete");document.documentElement.dataset.pret = "1";</script>')
    print("| page | formes | taille | 1re phrase (ms) | page prête (ms) |")
    print("|---|---:|---:|---:|---:|")
    cases = [("page vide (référence)", blank, None)] + cases
    for name, source, passage in cases:
        page = source
        if passage is not None:
            folder = os.path.join(work, str(len(os.listdir(work))))
            os.mkdir(folder)
            teacher = os.path.join(folder, "prof.DAT")
            subprocess.run([maker, "label-all", source, teacher], check=True)
            exo, page = os.path.join(folder, "exercice.exo"), os.path.join(folder, "page.html")
            subprocess.run([cli, "exercise", "acc-sg", source, teacher, exo, "--title", name] + passage,
                           check=True, capture_output=True)
            subprocess.run([cli, "student-page", exo, page], check=True)
        firsts, readies, forms = [], [], 0
        for _ in range(7):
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
        if len(sys.argv) > 3 and passage is not None:  # a folder to keep the pages in, for screenshots
            shutil.copy(page, os.path.join(sys.argv[3], "page-%d.html" % len(os.listdir(sys.argv[3]))))
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
