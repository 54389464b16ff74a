% An attribute set twice.
x = AttrF;
