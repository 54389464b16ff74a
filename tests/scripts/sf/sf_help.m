help airy
help airyzero
