early g2.m
