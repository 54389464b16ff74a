got = obj.step();
