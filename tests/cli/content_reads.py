#!/usr/bin/env python3
"""Plays scenarios that together open every scene (a plain start to the wash, the polish, the
drive, the flight) under strace, and fails on anything a phone's packaged content could not
answer: a content folder opened as a folder (listed), or a content file asked about by name
(stat, access, readlink...) rather than opened.

content_reads.py GAME WORK SOURCE BUILD SCENARIO...
"""
import os
import re
import shlex
import shutil
import subprocess
import sys

ASKING = re.compile(r'^\d+ +(stat|lstat|newfstatat|fstatat64|statx|access|faccessat2?|readlinkat|readlink|realpath)\(')
OPEN = re.compile(r'^\d+ +open(at)?\(')


def main():
    game, work, source, build, *scenarios = sys.argv[1:]
    strace = shutil.which('strace')
    if not strace:
        sys.exit("strace is needed for this test: install Debian's strace (scripts/install-deps.sh does)")
    roots = [os.path.join(source, 'content') + '/', os.path.join(source, 'tests', 'content') + '/',
             os.path.join(build, 'content') + '/']
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    faults = []
    for scenario in scenarios:
        name = os.path.splitext(os.path.basename(scenario))[0]
        args = []
        with open(scenario, encoding='utf-8') as f:
            for line in f:
                if line.startswith('# args:'):
                    args += shlex.split(line[len('# args:'):])
        trace = os.path.join(work, name + '.trace')
        # LeakSanitizer cannot run under ptrace; the scenario's own test runs it.
        env = dict(os.environ, ASAN_OPTIONS='detect_leaks=0', SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy')
        run = subprocess.run([strace, '-f', '-qq', '-e', 'trace=%file,%desc', '-o', trace, game, '--headless',
                              '--script', scenario, '--data-dir', os.path.join(work, name + '-data')] + args,
                             env=env, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f'{scenario} failed under strace (exit {run.returncode}):\n{run.stdout}{run.stderr}')
        opened = 0
        with open(trace, encoding='utf-8', errors='replace') as f:
            for call in f:
                if not any('"' + root in call or '"' + root.rstrip('/') + '"' in call for root in roots):
                    continue
                if OPEN.match(call) and 'O_DIRECTORY' in call:
                    faults.append(f'{name}: lists a content folder: {call.strip()}')
                elif ASKING.match(call):
                    faults.append(f'{name}: asks about a content file by name: {call.strip()}')
                elif OPEN.match(call) and re.search(r'= \d+$', call.strip()):
                    opened += 1
        # A trace that saw no content opened would pass for the wrong reason.
        if opened < 10:
            faults.append(f'{name}: only {opened} content files were seen opened; is strace tracing the game?')
    if faults:
        sys.exit('content read other than by opening it:\n' + '\n'.join(faults[:40]))
    print(f'every content read was an open ({len(scenarios)} scenarios)')


if __name__ == '__main__':
    main()
