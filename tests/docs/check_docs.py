#!/usr/bin/env python3
# check_docs.py: the README and its pages under docs/ say nothing that the tree no longer holds: every link
# reaches a file (and its heading, when it names one), every path of the tree they name is there, and every
# script their commands start answers --help.
import os
import re
import subprocess
import sys

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..'))
pages = ['README.md', 'platform/README.md', 'bench/README.md'] + sorted(
    'docs/' + name for name in os.listdir(os.path.join(root, 'docs')) if name.endswith('.md'))
folders = ('app/', 'audio/', 'bench/', 'cmake/', 'docs/', 'input/', 'models/', 'packaging/', 'platform/',
           'scene/', 'scripts/', 'terrain/', 'tests/', 'tools/')
# The assets' own paths, which name files of an assets' folder, not of the tree.
asset_folders = ('models/sodf8/', 'models/ogro/')
faults = []


def slug(heading):
    # The anchor a Markdown renderer gives a heading: lower case, punctuation dropped, spaces as hyphens.
    text = re.sub(r'[`*_]', '', heading.strip().lower())
    text = re.sub(r'[^\w\- ]', '', text)
    return text.replace(' ', '-')


def anchors(path):
    with open(path, encoding='utf-8') as file:
        return {slug(line.lstrip('#')) for line in file if line.startswith('#')}


def check_links(page, text):
    for target in re.findall(r'\]\(([^)\s]+)\)', text):
        if re.match(r'[a-z]+:', target):
            continue
        file, _, anchor = target.partition('#')
        path = os.path.normpath(os.path.join(root, os.path.dirname(page), file)) if file else os.path.join(root, page)
        if not os.path.exists(path):
            faults.append(f'{page}: the link {target} reaches no file')
        elif anchor and path.endswith('.md') and anchor not in anchors(path):
            faults.append(f'{page}: the link {target} reaches no heading of {os.path.relpath(path, root)}')


def check_paths(page, text):
    for quoted in re.findall(r'`([^`\n]+)`', text):
        for word in quoted.split():
            word = word.rstrip('.,;:)').lstrip('(')
            if not word.startswith(folders) or word.startswith(asset_folders) or re.search(r'[A-Z]{3,}|[<>*…{}$|]|\.\.\.|NAME|NN', word):
                continue
            if not os.path.exists(os.path.join(root, word)):
                faults.append(f'{page}: names {word}, which the tree does not hold')


def check_scripts(page, text):
    for block in re.findall(r'```\n(.*?)```', text, re.S):
        for script in sorted(set(re.findall(r'(?:^|\s)(scripts/[\w-]+\.sh)', block))):
            path = os.path.join(root, script)
            if not os.path.exists(path):
                continue  # check_paths names it
            result = subprocess.run(['bash', path, '--help'], cwd=root, capture_output=True, text=True, timeout=30)
            if result.returncode != 0 or 'usage' not in result.stdout.lower():
                faults.append(f'{page}: {script} --help ends with {result.returncode}: {result.stderr.strip()[:200]}')


for page in pages:
    with open(os.path.join(root, page), encoding='utf-8') as file:
        text = file.read()
    check_links(page, text)
    check_paths(page, text)
    check_scripts(page, text)

for fault in faults:
    print(fault)
print(f'{len(pages)} pages read, {len(faults)} faults')
sys.exit(1 if faults else 0)
