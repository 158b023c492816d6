"""Where a scene generator writes: the repository, or the folder `--out DIR` names (the
generator test reruns every generator there and compares with what is committed); and where
it reads the vehicle table and the art: the repository's content/, or `--content DIR`."""
import argparse
import os


def _arguments(repository, description=None):
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", default=repository,
                        help="folder to write content/ and tests/ under (default: the repository)")
    parser.add_argument("--content", default=os.path.join(repository, "content"),
                        help="content folder to read the vehicle table and the art from (default: the repository's)")
    return parser.parse_known_args()[0]


def out_root(repository, description=None):
    return _arguments(repository, description).out


def content_root(repository):
    return _arguments(repository).content


def write_scene(repository, file, objects):
    """Writes content/scenes/FILE under the output root, one key per line as the scenes keep it."""
    import json
    import os
    path = os.path.join(out_root(repository), "content", "scenes", file)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")
    print("wrote", path)
