#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The student's page in a real browser, as a student uses it.

An exercise of five accusative candidates (four graded) is made into a page with
varnelio-cli; headless Chromium opens it from its file:// path. The student picks
a label with the keyboard (right), types a wrong one, deletes a false candidate
with the pointer, reloads and finds the three answers, then hands in: the copy
downloaded is graded by varnelio-cli grade, 10 / 20. The page with the correction
corrects the same answers itself; the page without it holds no key. Neither asks
for any address outside the page.

Exit 77 (skipped) when Chromium or the page's template is missing, except under
CI (the variable CI set), where ./test has installed both and a missing one is a
broken set-up.
"""
import argparse
import base64
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

failures = []
SKIPPED = 1 if os.environ.get("CI") else 77


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED: " + what)


def run(*args):
    done = subprocess.run(args, capture_output=True)
    if done.returncode != 0:
        sys.exit("%s failed (%d): %s" % (" ".join(args), done.returncode, done.stderr.decode(errors="replace")))
    return done.stdout.decode()


def embedded(page_bytes, element):
    found = re.search(rb'<script type="application/octet-stream" id="' + element + rb'">([^<]*)</script>', page_bytes)
    return base64.b64decode(found.group(1)) if found else b""


def states(page):
    return page.evaluate("[...document.querySelectorAll('#texte .forme')].map(b => "
                         "['faite', 'supprimee', 'reste', 'juste', 'fausse'].filter(c => b.classList.contains(c)).join(' '))")


def open_page(browser, url):
    page = browser.open_page()
    page.navigate(url)
    page.wait_for("document.documentElement.dataset.pret")
    return page


def answer_three(page):
    """rosam: key 1 (right); aquam: a label typed, of the 2nd declension (wrong);
    Illum: « Pas un nom » with the pointer (right); hominem left (wrong)."""
    page.press("1", "Digit1", 49, "1")
    page.wait_for("document.getElementById('rang').textContent.startsWith('Forme 2 ')")
    page.click("#reponse")
    page.type_text("2 d\u00e9cl. acc. sg. [AB00C]")
    page.press("Enter", "Enter", 13, "\r")
    page.wait_for("document.getElementById('rang').textContent.startsWith('Forme 3 ')")
    page.click("#pas-un-nom")
    page.wait_for("document.getElementById('rang').textContent.startsWith('Forme 4 ')")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--maker", required=True)
    parser.add_argument("--chromium", default="chromium")
    args = parser.parse_args()
    chromium = shutil.which(args.chromium)
    if not chromium:
        print("skipped: Chromium is not installed (./test and scripts/bootstrap install the chromium package)")
        return SKIPPED
    work = tempfile.mkdtemp(prefix="varnelio-page-")
    try:
        run(args.maker, "small", work)
        exo = os.path.join(work, "exercice.exo")
        run(args.cli, "exercise", "acc-sg", os.path.join(work, "texte.txt"), os.path.join(work, "prof.DAT"), exo,
            "--phrases", "1-5", "--title", "Les accusatifs <i>de César</i>")
        plain, corrected = os.path.join(work, "page.html"), os.path.join(work, "page-corrige.html")
        made = subprocess.run([args.cli, "student-page", exo, plain], capture_output=True)
        if made.returncode != 0 and b"emscripten" in made.stderr:
            print("skipped: " + made.stderr.decode().strip())
            return SKIPPED
        check(made.returncode == 0, "student-page writes the page: " + made.stderr.decode())
        run(args.cli, "student-page", exo, corrected, "--with-correction")

        # Nothing to load from elsewhere, and no key without the correction.
        for path in (plain, corrected):
            with open(path, "rb") as f:
                check(not re.search(rb"https?://", f.read()), path + " names no outside address")
        with open(plain, "rb") as f:
            plain_bytes = f.read()
        with open(corrected, "rb") as f:
            corrected_bytes = f.read()
        check(b"pronom" in embedded(corrected_bytes, b"exercice"), "the corrected page holds the teacher's texts")
        check(b"pronom" not in embedded(plain_bytes, b"exercice"), "the page without correction holds no key")
        check(embedded(plain_bytes, b"corriges") == b"\x01\x01\x01\x00\x01", "the passage's graded candidates")

        downloads = os.path.join(work, "telechargements")
        os.mkdir(downloads)
        browser = Browser(chromium)
        try:
            browser.send("Browser.setDownloadBehavior",
                         {"behavior": "allow", "downloadPath": downloads, "eventsEnabled": True})
            page = open_page(browser, "file://" + plain)
            check(page.evaluate("document.getElementById('compte').textContent") == "4 formes \u00e0 analyser",
                  "the count of forms to analyse")
            check(page.evaluate("document.querySelectorAll('#texte .forme').length") == 4, "four forms highlighted")
            check(page.evaluate("document.querySelectorAll('#texte p').length") == 5, "the passage's five sentences")
            check(page.evaluate("[document.getElementById('titre').textContent, document.getElementById('cas').textContent]")
                  == ["Les accusatifs <i>de C\u00e9sar</i>", "Accusatif singulier"], "the title, as text, and the kind")
            check(page.evaluate("document.getElementById('rendre').textContent") == "Rendre ma copie",
                  "« Rendre ma copie »")
            check(page.evaluate("document.getElementById('corriger').hidden"), "no « Corriger » without the key")
            # The text is shown as text: its markup stays letters.
            check(page.evaluate("document.querySelector('#texte b') === null && "
                                "document.getElementById('texte').textContent.includes('<b>ecce</b>')"),
                  "the exercise's text is never markup")
            check(page.evaluate("[...document.querySelectorAll('#etiquettes button')].map(b => b.textContent)")
                  == ["%d%d d\u00e9cl. acc. sg. [A%s00C]" % (d, d, "ABCDE"[d - 1]) for d in range(1, 6)],
                  "the kind's five labels")

            answer_three(page)
            check(states(page) == ["faite", "faite", "supprimee", "reste"], "three answers shown: %s" % states(page))
            page.send("Page.reload")
            page.wait_for("document.documentElement.dataset.pret")
            check(states(page) == ["faite", "faite", "supprimee", "reste"],
                  "the answers found again after a reload: %s" % states(page))
            page.click('#texte .forme[data-forme="0"]')
            check(page.evaluate("document.getElementById('donnee').textContent")
                  == "Votre r\u00e9ponse : 1 d\u00e9cl. acc. sg. [AA00C]", "the first form's answer shown")

            page.click("#rendre")
            page.wait_for("document.getElementById('dialogue-nom').open")
            page.type_text("Marie Curie")
            page.press("Enter", "Enter", 13, "\r")
            done = browser.wait_event("Browser.downloadProgress", lambda p: p.get("state") in ("completed", "canceled"))
            check(done["state"] == "completed", "the copy is downloaded")
            # The name the page gives it; the browser mends what a file name cannot hold.
            for _ in range(100):
                names = [n for n in os.listdir(downloads) if not n.endswith(".crdownload")]
                if names:
                    break
                time.sleep(0.05)
            check(len(names) == 1 and names[0].startswith("Marie Curie - Les accusatifs ") and names[0].endswith(".DAT"),
                  "the copy named after the student and the exercise: %s" % names)
            copy = os.path.join(downloads, names[0])
            graded = run(args.cli, "grade", exo, copy).splitlines()
            check(len(graded) > 1 and graded[1].split("\t") == ["Marie Curie", "2", "4", "0", "0", "10"],
                  "the copy graded by its student's name, 2 right of 4, 10 / 20: %s" % graded[1:2])
            urls = page.requested_urls()

            # The page that corrects: the same answers, marked by the core.
            page = open_page(browser, "file://" + corrected)
            answer_three(page)
            page.click("#corriger")
            check(states(page) == ["faite juste", "faite fausse", "supprimee juste", "reste fausse"],
                  "the correction marks each form: %s" % states(page))
            check(page.evaluate("document.getElementById('message').textContent").endswith("Note : 10 / 20"),
                  "the correction's summary: " + page.evaluate("document.getElementById('message').textContent"))
            page.click('#texte .forme[data-forme="1"]')
            check(page.evaluate("document.getElementById('attendu').textContent")
                  == "Faux. Attendu : 1 d\u00e9cl. acc. sg. [AA00C]", "the expected answer of a wrong one")
            urls += page.requested_urls()
            outside = [u for u in urls if not u.startswith(("file:", "data:", "blob:", "about:"))]
            check(urls and not outside, "no request leaves the page: %s" % outside)
        finally:
            browser.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d failed" % len(failures))
        return 1
    print("student's page: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
