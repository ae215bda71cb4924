"""What the bus tests look for among the objects that a program shows a reader."""


def descendants(node, matches):
    """The objects below `node`, itself among them, for which `matches` holds, in the order of a reader's walk."""
    found = []
    if node is None:
        return found
    if matches(node):
        found.append(node)
    for child in node:
        found.extend(descendants(child, matches))
    return found


def find(node, roles, name):
    """The first object below `node` of one of the roles and with the name, or None."""
    if node is None:
        return None
    if node.getRole() in roles and node.name == name:
        return node
    for child in node:
        found = find(child, roles, name)
        if found is not None:
            return found
    return None
