s = Shape();
