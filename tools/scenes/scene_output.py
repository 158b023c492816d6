"""Where a scene generator writes: the repository, or the folder `--out DIR` names (the
generator test reruns every generator there and compares with what is committed)."""
import argparse


def out_root(repository, description=None):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", default=repository,
                        help="folder to write content/ and tests/ under (default: the repository)")
    return parser.parse_known_args()[0].out
